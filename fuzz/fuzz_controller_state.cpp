// The controller's setComponentState and setState on arbitrary bytes: the first input byte is
// the length of the processor-state part, the rest is the controller-state part. Afterwards
// getState must write the mark 0 and the text buffer as the bytes left it, and every parameter
// value the host can read must lie in [0, 1].
#include "fuzz/fuzzproperty.h"
#include "controller/againcontroller.h"
#include "shared/parameters.h"
#include "shared/processorstate.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

using k39::fuzz::fail;

constexpr size_t kTextBytes = k39::AGainController::kMessageTextUnits * 2;
constexpr size_t kComponentStateBytes = k39::kProcessorStateBytes;

k39::AGainController& controller ()
{
	static HostApplication* host = new HostApplication ();
	static k39::AGainController* instance = [] {
		auto* c = new k39::AGainController ();
		if (c->initialize (host) != kResultOk)
			fail ("initialize");
		return c;
	}();
	return *instance;
}

void readText (k39::AGainController& c, uint8_t (&text)[kTextBytes])
{
	MemoryStream stream;
	if (c.getState (&stream) != kResultOk)
		fail ("getState did not return success");
	if (stream.getSize () != static_cast<TSize> (1 + kTextBytes))
		fail ("getState did not write 257 bytes");
	if (stream.getData ()[0] != 0)
		fail ("getState wrote a byte-order mark other than 0");
	std::memcpy (text, stream.getData () + 1, kTextBytes);
}

float floatAt (const uint8_t* p)
{
	const uint32_t bits = uint32_t (p[0]) | uint32_t (p[1]) << 8 | uint32_t (p[2]) << 16 | uint32_t (p[3]) << 24;
	float f;
	std::memcpy (&f, &bits, sizeof (f));
	return f;
}

void componentState (k39::AGainController& c, const uint8_t* data, size_t size)
{
	double before[k39::kParamCount];
	for (size_t i = 0; i < k39::kParamCount; ++i)
		before[i] = c.getParamNormalized (k39::kParameters[i].tag);

	MemoryStream stream (const_cast<uint8_t*> (data), static_cast<TSize> (size));
	const tresult result = c.setComponentState (&stream);
	if ((result == kResultOk) != (size >= kComponentStateBytes))
		fail ("setComponentState result does not match the stream length");

	// Words 3 to 12 go to the parameters in state order, each as soon as it is read.
	for (size_t i = 0; i < k39::kParamCount; ++i)
	{
		const k39::ParamTag tag = k39::kParameters[i].tag;
		const double now = c.getParamNormalized (tag);
		const auto pos = std::find (k39::kStateOrder.begin (), k39::kStateOrder.end (), tag);
		const size_t offset = 4 * k39::processorStateWordOf (static_cast<size_t> (pos - k39::kStateOrder.begin ()));
		if (pos == k39::kStateOrder.end () || offset + 4 > size)
		{
			if (!(now == before[i] || (std::isnan (now) && std::isnan (before[i]))))
				fail ("a parameter not in the bytes read changed");
			continue;
		}
		double expected;
		if (tag == k39::kTagBypass)
			expected = (data[offset] | data[offset + 1] | data[offset + 2] | data[offset + 3]) != 0 ? 1.0 : 0.0;
		else
		{
			const double v = floatAt (data + offset);
			if (std::isnan (v))
				continue;  // the range check below decides
			expected = std::min (std::max (v, 0.0), 1.0);
		}
		if (now != expected)
			fail ("a parameter does not hold the value read for it");
	}
}

void ownState (k39::AGainController& c, const uint8_t* data, size_t size)
{
	uint8_t expected[kTextBytes];
	readText (c, expected);

	MemoryStream stream (const_cast<uint8_t*> (data), static_cast<TSize> (size));
	const tresult result = c.setState (&stream);
	if ((result == kResultOk) != (size >= 2))
		fail ("setState result does not match the stream length");
	if (size >= 2)
	{
		std::memcpy (expected, data + 1, std::min (size - 1, kTextBytes));
		if (data[0] != 0)
			for (size_t i = 0; i < kTextBytes; i += 2)
				std::swap (expected[i], expected[i + 1]);
		// The last unit always terminates the text.
		expected[kTextBytes - 2] = expected[kTextBytes - 1] = 0;
	}
	uint8_t after[kTextBytes];
	readText (c, after);
	if (std::memcmp (expected, after, kTextBytes) != 0)
		fail ("getState does not hold the text bytes read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	k39::AGainController& c = controller ();
	const size_t split = size ? std::min<size_t> (data[0], size - 1) : 0;
	const uint8_t* component = size ? data + 1 : data;
	componentState (c, component, split);
	ownState (c, component + split, size ? size - 1 - split : 0);

	for (const k39::ParamEntry& entry : k39::kParameters)
	{
		const double v = c.getParamNormalized (entry.tag);
		if (!(v >= 0.0 && v <= 1.0))
		{
			std::fprintf (stderr, "parameter %s (tag %u) reads %g\n", entry.title, unsigned (entry.tag), v);
			fail ("a parameter value outside [0, 1]");
		}
	}
	return 0;
}
