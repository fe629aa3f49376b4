// The processor state codec: byte layout, partial streams and exact bit round trips.
#include "shared/processorstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace k39 {
namespace {

ProcessorState sample ()
{
	ProcessorState s;
	s.noteVelocity = 0.25f;
	s.spare = -3.5f;
	for (std::size_t i = 0; i < kStateOrder.size (); ++i)
		s.values[i] = 0.1f * static_cast<float> (i + 1);
	s.bypass = -1;
	return s;
}

std::uint32_t wordAt (const ProcessorStateBytes& bytes, std::size_t word)
{
	const unsigned char* p = bytes.data () + 4 * word;
	return std::uint32_t (p[0]) | std::uint32_t (p[1]) << 8 | std::uint32_t (p[2]) << 16 | std::uint32_t (p[3]) << 24;
}

std::uint32_t bitsOf (float f)
{
	std::uint32_t b;
	std::memcpy (&b, &f, 4);
	return b;
}

TEST (ProcessorState, WordsAreLittleEndianInStateOrder)
{
	const ProcessorStateBytes bytes = encodeProcessorState (sample ());
	EXPECT_EQ (bytes[0], 0x00);  // 0.25f = 0x3E800000, lowest byte first
	EXPECT_EQ (bytes[3], 0x3E);
	EXPECT_EQ (wordAt (bytes, 1), bitsOf (-3.5f));
	EXPECT_EQ (wordAt (bytes, 2), bitsOf (0.1f)) << "Gain is word 3";
	EXPECT_EQ (wordAt (bytes, 8), bitsOf (0.7f)) << "Mix is word 9";
	EXPECT_EQ (wordAt (bytes, 9), 0xFFFFFFFFu) << "Bypass is word 10, a signed integer";
	EXPECT_EQ (wordAt (bytes, 11), bitsOf (1.0f)) << "Size is word 12";
	EXPECT_EQ (processorStateWordOf (stateIndexOf (kTagBypass)), 9u);
}

TEST (ProcessorState, DecodingKeepsEveryBitAndOnlyCompleteWords)
{
	ProcessorState with = sample ();
	with.values[0] = std::nanf ("0x123");  // a NaN payload survives
	with.values[1] = -INFINITY;
	const ProcessorStateBytes full = encodeProcessorState (with);
	struct Case
	{
		std::size_t size;
		std::size_t words;
	} cases[] = {{0, 0}, {3, 0}, {4, 1}, {8, 2}, {11, 2}, {36, 9}, {47, 11}, {48, 12}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.size);
		ProcessorState decoded;
		decoded.values.fill (9.f);
		decoded.bypass = 7;
		EXPECT_EQ (decodeProcessorState (full.data (), c.size, decoded), c.words);
		const ProcessorStateBytes again = encodeProcessorState (decoded);
		for (std::size_t w = 0; w < kProcessorStateWords; ++w)
		{
			if (w < c.words)
			{
				EXPECT_EQ (wordAt (again, w), wordAt (full, w)) << "word " << w + 1;
			}
			else if (w == 9)
			{
				EXPECT_EQ (decoded.bypass, 7);
			}
			else if (w >= 2)
			{
				EXPECT_EQ (decoded.values[w - 2], 9.f) << "word " << w + 1 << " untouched";
			}
		}
	}
	// Bytes after word 12 are not read.
	std::vector<unsigned char> longer (full.begin (), full.end ());
	longer.resize (52, 0xAB);
	ProcessorState decoded;
	EXPECT_EQ (decodeProcessorState (longer.data (), longer.size (), decoded), 12u);
	EXPECT_EQ (encodeProcessorState (decoded), full);
	EXPECT_EQ (decodeProcessorState (nullptr, 48, decoded), 0u);
}

}  // namespace
}  // namespace k39
