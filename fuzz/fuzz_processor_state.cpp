// setState on arbitrary bytes, then getState and one processed block. The 48-byte stream is
// twelve little-endian words; every complete word before the first missing one is applied
// (the first two only together), the rest of the state stays as it was. Fails on a result or
// a written state that does not follow from the bytes, on a non-finite output sample and on a
// meter outside [0, 1].
#include "fuzz/fuzzhost.h"
#include "shared/processorstate.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstdint>
#include <cstring>
#include <memory>

using namespace Steinberg;

namespace {

// The layout comes from the codec; what follows from the bytes is worked out here, independently.
constexpr size_t kWords = k39::kProcessorStateWords;
constexpr size_t kBypassWord = k39::processorStateWordOf (k39::stateIndexOf (k39::kTagBypass));

k39::fuzz::ProcessorRig& rig ()
{
	static auto* instance = new k39::fuzz::ProcessorRig ();
	return *instance;
}

void readState (k39::AGain& processor, uint8_t (&bytes)[kWords * 4])
{
	MemoryStream stream;
	if (processor.getState (&stream) != kResultOk)
		k39::fuzz::fail ("getState did not return success");
	if (stream.getSize () != static_cast<TSize> (kWords * 4))
		k39::fuzz::fail ("getState did not write 48 bytes");
	std::memcpy (bytes, stream.getData (), sizeof (bytes));
}

uint32_t word (const uint8_t* p)
{
	return uint32_t (p[0]) | uint32_t (p[1]) << 8 | uint32_t (p[2]) << 16 | uint32_t (p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	k39::AGain& processor = rig ().processor ();

	uint8_t before[kWords * 4];
	readState (processor, before);

	// The stream reads the fuzzer's own buffer, so a read past its end is caught.
	MemoryStream input (const_cast<uint8_t*> (data), static_cast<TSize> (size));
	const tresult result = processor.setState (&input);
	const size_t complete = size / 4;
	if ((result == kResultOk) != (complete >= kWords))
		k39::fuzz::fail ("setState result does not match the stream length");

	uint8_t expected[kWords * 4];
	std::memcpy (expected, before, sizeof (expected));
	const size_t applied = complete < 2 ? 0 : (complete < kWords ? complete : kWords);
	for (size_t w = 0; w < applied; ++w)
	{
		uint32_t v = word (data + 4 * w);
		if (w == kBypassWord)
			v = static_cast<int32_t> (v) > 0 ? 1u : 0u;
		for (size_t b = 0; b < 4; ++b)
			expected[4 * w + b] = static_cast<uint8_t> (v >> (8 * b));
	}
	uint8_t after[kWords * 4];
	readState (processor, after);
	if (std::memcmp (expected, after, sizeof (after)) != 0)
		k39::fuzz::fail ("getState after setState does not hold the words read");

	rig ().processTestBlock (64);
	return 0;
}
