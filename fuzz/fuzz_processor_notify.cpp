// notify on the processor with messages built from arbitrary bytes (see fuzzedmessage.h). After
// each message one block is processed: its output must stay finite and its meters in [0, 1].
// Results are checked where they follow from the message.
#include "fuzz/fuzzedmessage.h"
#include "fuzz/fuzzhost.h"
#include "shared/messages.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

k39::fuzz::ProcessorRig& rig ()
{
	static auto* instance = new k39::fuzz::ProcessorRig ();
	return *instance;
}

void checkResult (const k39::fuzz::FuzzedMessage& m, tresult result)
{
	if (m.idIs (k39::kBinaryMessageId))
	{
		if ((result == kResultOk) != m.hasBinaryData)
			k39::fuzz::fail ("BinaryMessage result does not follow its \"MyData\" attribute");
	}
	else if (m.idIs (k39::kCoefficientMessageId))
	{
		if (!m.hasCoefficients && result != kResultFalse)
			k39::fuzz::fail ("a coefficient message without \"Coeffs\" was not refused");
	}
	else if (m.idIs (k39::kTextMessageId))
	{
		if ((result == kResultOk) != m.hasText)
			k39::fuzz::fail ("TextMessage result does not follow its \"Text\" attribute");
	}
	else if (result != kResultFalse)
	{
		k39::fuzz::fail ("a message of unknown identifier was not refused");
	}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	k39::fuzz::ProcessorRig& r = rig ();
	FuzzedDataProvider in (data, size);

	if (size == 0)
	{
		if (r.processor ().notify (nullptr) != kInvalidArgument)
			k39::fuzz::fail ("notify without a message did not answer invalid argument");
		return 0;
	}

	const int messages = in.ConsumeIntegralInRange<int> (1, 3);
	for (int i = 0; i < messages; ++i)
	{
		const k39::fuzz::FuzzedMessage m = k39::fuzz::buildFuzzedMessage (in);
		const tresult result = r.processor ().notify (m.message.get ());
		if (k39::fuzz::tracing ())
			std::fprintf (stderr, "%s -> %d\n", m.describe ().c_str (), int (result));
		checkResult (m, result);
		r.processTestBlock (in.ConsumeIntegralInRange<int32> (0, 256));
	}
	return 0;
}
