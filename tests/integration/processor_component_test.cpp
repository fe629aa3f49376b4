// The processor component as a host configures it: buses, arrangements, sample sizes, latency,
// activation.
#include "integration/bundle.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/vstspeaker.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::test {
namespace {

struct BusState
{
	SpeakerArrangement in;
	SpeakerArrangement out;
	std::string inName;
	std::string outName;
};

std::string busName (IComponent* component, BusDirection dir)
{
	BusInfo info{};
	if (component->getBusInfo (kAudio, dir, 0, info) != kResultOk)
		return "?";
	char8 out[256] = {};
	UString (info.name, 128).toAscii (out, sizeof (out));
	return out;
}

BusState busState (host::PluginInstance& p)
{
	BusState s{};
	p.processor ()->getBusArrangement (kInput, 0, s.in);
	p.processor ()->getBusArrangement (kOutput, 0, s.out);
	s.inName = busName (p.component (), kInput);
	s.outName = busName (p.component (), kOutput);
	return s;
}

class ProcessorComponentTest : public BundleTest
{};

TEST_F (ProcessorComponentTest, BusesAfterInitialize)
{
	auto p = makeInstance ();
	ASSERT_TRUE (p);
	IComponent* c = p->component ();
	EXPECT_EQ (c->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (c->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (c->getBusCount (kEvent, kInput), 1);
	EXPECT_EQ (c->getBusCount (kEvent, kOutput), 0);
	const BusState s = busState (*p);
	EXPECT_EQ (s.in, SpeakerArr::kStereo);
	EXPECT_EQ (s.inName, "Stereo In");
	EXPECT_EQ (s.outName, "Stereo Out");
	BusInfo events{};
	ASSERT_EQ (c->getBusInfo (kEvent, kInput, 0, events), kResultOk);
	EXPECT_EQ (events.channelCount, 1);
	EXPECT_EQ (events.busType, kMain);
	EXPECT_EQ (events.flags, static_cast<uint32> (BusInfo::kDefaultActive));
}

// Each case runs its requests in order on a fresh processor.
TEST_F (ProcessorComponentTest, ArrangementRequests)
{
	struct Request
	{
		std::vector<SpeakerArrangement> ins, outs;
		tresult result;
		BusState after;
	};
	struct Case
	{
		const char* name;
		std::vector<Request> requests;
	};
	const SpeakerArrangement stereo = SpeakerArr::kStereo, mono = SpeakerArr::kMono;
	const SpeakerArrangement surround = SpeakerArr::k51, lsrs = kSpeakerLs | kSpeakerRs;
	const BusState stereoBuses{stereo, stereo, "Stereo In", "Stereo Out"};
	const BusState monoBuses{mono, mono, "Mono In", "Mono Out"};
	const Case cases[] = {
	    {"mono twice", {{{mono}, {mono}, kResultOk, monoBuses}, {{mono}, {mono}, kResultOk, monoBuses}}},
	    {"mono in, other mono out takes the input's arrangement", {{{mono}, {kSpeakerL}, kResultOk, monoBuses}}},
	    {"5.1 falls back to stereo, twice",
	     {{{mono}, {mono}, kResultOk, monoBuses},
	      {{surround}, {surround}, kResultFalse, stereoBuses},
	      {{surround}, {surround}, kResultFalse, stereoBuses}}},
	    {"one input, two outputs changes nothing",
	     {{{mono}, {mono}, kResultOk, monoBuses}, {{stereo}, {stereo, stereo}, kResultFalse, monoBuses}}},
	    {"surround pair accepted unchanged", {{{lsrs}, {lsrs}, kResultOk, {lsrs, lsrs, "Stereo In", "Stereo Out"}}}},
	    {"mono to stereo refused, stays stereo", {{{mono}, {stereo}, kResultFalse, stereoBuses}}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.name);
		auto p = makeInstance ();
		ASSERT_TRUE (p);
		for (const auto& r : c.requests)
		{
			auto ins = r.ins;
			auto outs = r.outs;
			EXPECT_EQ (p->processor ()->setBusArrangements (ins.data (), static_cast<int32> (ins.size ()), outs.data (),
			                                                static_cast<int32> (outs.size ())),
			           r.result);
			const BusState s = busState (*p);
			EXPECT_EQ (s.in, r.after.in);
			EXPECT_EQ (s.out, r.after.out);
			EXPECT_EQ (s.inName, r.after.inName);
			EXPECT_EQ (s.outName, r.after.outName);
		}
	}
}

TEST_F (ProcessorComponentTest, SampleSizesLatencyTailAndSetup)
{
	auto p = makeInstance ();
	ASSERT_TRUE (p);
	IAudioProcessor* proc = p->processor ();
	EXPECT_EQ (proc->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (proc->canProcessSampleSize (kSample64), kResultTrue);
	EXPECT_EQ (proc->canProcessSampleSize (2), kResultFalse);
	EXPECT_EQ (proc->getTailSamples (), kNoTail);
	for (double rate : {44100.0, 96000.0})
	{
		EXPECT_TRUE (p->setup (rate, 512));
		EXPECT_EQ (proc->getLatencySamples (), 3u);
	}
	ProcessSetup bad{kRealtime, 7, 512, 48000.0};
	EXPECT_EQ (proc->setupProcessing (bad), kResultFalse);
	IProcessContextRequirements* req = nullptr;
	ASSERT_EQ (proc->queryInterface (IProcessContextRequirements::iid, reinterpret_cast<void**> (&req)), kResultOk);
	EXPECT_EQ (req->getProcessContextRequirements (), 0u);
	req->release ();
}

TEST_F (ProcessorComponentTest, ActivationSendsItsTextOnlyWhenConnected)
{
	auto connected = makeInstance ();
	ASSERT_TRUE (connected);
	connected->setup (48000, 512);
	::testing::internal::CaptureStderr ();
	connected->activate (true);
	connected->activate (false);
	const std::string err = ::testing::internal::GetCapturedStderr ();
	EXPECT_NE (err.find ("[AGainController] received: AGain::setActive (true)\n"), std::string::npos) << err;
	EXPECT_NE (err.find ("[AGainController] received: AGain::setActive (false)\n"), std::string::npos) << err;

	auto alone = makeInstance (host::PluginInstance::Options{false, false});
	ASSERT_TRUE (alone);
	alone->setup (48000, 512);
	::testing::internal::CaptureStderr ();
	alone->activate (true);
	alone->activate (false);
	EXPECT_EQ (::testing::internal::GetCapturedStderr (), "");
}

}  // namespace
}  // namespace k39::test
