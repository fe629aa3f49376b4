#include "shared/processorstate.h"

#include <algorithm>
#include <cstring>

namespace k39 {

namespace {

void putWord (unsigned char* at, std::uint32_t word)
{
	for (int i = 0; i < 4; ++i)
		at[i] = static_cast<unsigned char> (word >> (8 * i));
}

std::uint32_t wordAt (const unsigned char* at)
{
	return std::uint32_t (at[0]) | std::uint32_t (at[1]) << 8 | std::uint32_t (at[2]) << 16 |
	       std::uint32_t (at[3]) << 24;
}

std::uint32_t bitsOf (float value)
{
	std::uint32_t bits;
	std::memcpy (&bits, &value, sizeof (bits));
	return bits;
}

float floatOf (std::uint32_t bits)
{
	float value;
	std::memcpy (&value, &bits, sizeof (value));
	return value;
}

constexpr std::size_t kBypassIndex = stateIndexOf (kTagBypass);
static_assert (kBypassIndex < kStateOrder.size (), "Bypass is in the state");

}  // namespace

ProcessorStateBytes encodeProcessorState (const ProcessorState& state)
{
	ProcessorStateBytes bytes{};
	putWord (bytes.data (), bitsOf (state.noteVelocity));
	putWord (bytes.data () + 4, bitsOf (state.spare));
	for (std::size_t i = 0; i < kStateOrder.size (); ++i)
	{
		const std::uint32_t word =
		    i == kBypassIndex ? static_cast<std::uint32_t> (state.bypass) : bitsOf (state.values[i]);
		putWord (bytes.data () + 4 * processorStateWordOf (i), word);
	}
	return bytes;
}

std::size_t decodeProcessorState (const unsigned char* bytes, std::size_t size, ProcessorState& state)
{
	const std::size_t words = bytes ? std::min (size / 4, kProcessorStateWords) : 0;
	if (words > 0)
		state.noteVelocity = floatOf (wordAt (bytes));
	if (words > 1)
		state.spare = floatOf (wordAt (bytes + 4));
	for (std::size_t i = 0; i < kStateOrder.size () && processorStateWordOf (i) < words; ++i)
	{
		const std::uint32_t word = wordAt (bytes + 4 * processorStateWordOf (i));
		if (i == kBypassIndex)
			state.bypass = static_cast<std::int32_t> (word);
		else
			state.values[i] = floatOf (word);
	}
	return words;
}

}  // namespace k39
