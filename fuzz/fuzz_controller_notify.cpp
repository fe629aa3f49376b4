// notify on the controller with messages built from arbitrary bytes (see fuzzedmessage.h): a
// text message whose "Text" can be read and a sample-rate message with a host's rate are taken,
// everything else is refused, and after each
// message the controller still answers: its state is whole and its parameters in [0, 1].
#include "controller/againcontroller.h"
#include "fuzz/fuzzedmessage.h"
#include "fuzz/fuzzhost.h"
#include "shared/messages.h"
#include "shared/parameters.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

k39::AGainController& controller ()
{
	static HostApplication* host = new HostApplication ();
	static k39::AGainController* instance = [] {
		auto* c = new k39::AGainController ();
		if (c->initialize (host) != kResultOk)
			k39::fuzz::fail ("initialize");
		return c;
	}();
	return *instance;
}

void checkAnswering (k39::AGainController& c)
{
	MemoryStream stream;
	if (c.getState (&stream) != kResultOk || stream.getSize () != 257)
		k39::fuzz::fail ("getState no longer writes the 257 bytes");
	for (const k39::ParamEntry& entry : k39::kParameters)
	{
		const double v = c.getParamNormalized (entry.tag);
		if (!(v >= 0.0 && v <= 1.0))
			k39::fuzz::fail ("a parameter value outside [0, 1]");
	}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	k39::AGainController& c = controller ();
	FuzzedDataProvider in (data, size);

	if (size == 0)
	{
		if (c.notify (nullptr) != kInvalidArgument)
			k39::fuzz::fail ("notify without a message did not answer invalid argument");
		return 0;
	}

	const int messages = in.ConsumeIntegralInRange<int> (1, 3);
	for (int i = 0; i < messages; ++i)
	{
		const k39::fuzz::FuzzedMessage m = k39::fuzz::buildFuzzedMessage (in);
		const tresult result = c.notify (m.message.get ());
		if (k39::fuzz::tracing ())
			std::fprintf (stderr, "%s -> %d\n", m.describe ().c_str (), int (result));
		const bool taken =
		    (m.idIs (k39::kTextMessageId) && m.hasText) ||
		    (m.idIs (k39::kSampleRateMessageId) && m.hasSampleRate && k39::isUsableSampleRate (m.sampleRate));
		if (result != (taken ? kResultOk : kResultFalse))
			k39::fuzz::fail ("the result does not follow the message: only a readable text message or a host's "
			                 "sample rate is taken");
		if (taken && m.idIs (k39::kSampleRateMessageId) && c.getSampleRate () != m.sampleRate)
			k39::fuzz::fail ("a sample rate taken is not the one kept");
		checkAnswering (c);
	}
	return 0;
}
