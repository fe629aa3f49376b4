// Real-time safety of process(): no allocation and no lock on the audio thread, while every
// parameter is automated, states load on another thread and coefficient sets arrive on a third.
#include "integration/audio.h"
#include "integration/bundle.h"

#include "hostlib/realtimeprobe.h"
#include "shared/messages.h"
#include "shared/parameters.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::test {
namespace {

class RealtimeTest : public BundleTest
{};

TEST_F (RealtimeTest, ProcessAllocatesNothingAndTakesNoLockUnderStress)
{
	auto p = makeInstance ();
	ASSERT_TRUE (p);
	p->setup (48000, 1024, kSample32, 2);
	p->activate (true);

	IConnectionPoint* processorPoint = nullptr;
	p->component ()->queryInterface (IConnectionPoint::iid, reinterpret_cast<void**> (&processorPoint));
	const auto stateBytes = p->processorState ();

	std::atomic<bool> stop{false};
	std::thread stateLoader ([&] {
		auto bytes = stateBytes;
		int round = 0;
		while (!stop.load ())
		{
			float gain = static_cast<float> (round++ % 100) / 100.f;
			std::memcpy (bytes.data () + 8, &gain, 4);
			p->setProcessorState (bytes);
			std::this_thread::yield ();
		}
	});
	std::thread coefficientSender ([&] {
		const auto& first = p->messagesToProcessor ();
		std::vector<unsigned char> payload =
		    first.empty () ? std::vector<unsigned char> (160, 0) : first.front ().binary (kCoefficientAttr);
		while (!stop.load ())
		{
			IMessage* m = nullptr;
			TUID cid, iid;
			IMessage::iid.toTUID (cid);
			IMessage::iid.toTUID (iid);
			p->host ().createInstance (cid, iid, reinterpret_cast<void**> (&m));
			m->setMessageID (kCoefficientMessageId);
			m->getAttributes ()->setBinary (kCoefficientAttr, payload.data (), static_cast<uint32> (payload.size ()));
			processorPoint->notify (m);
			m->release ();
			std::this_thread::yield ();
		}
	});

	Buffers<float> in (2, 256), out (2, 256);
	host::ParameterChanges changes;
	host::ParameterChanges meters;
	host::EventList events;
	host::RealtimeCounts total;
	// Every input parameter, each block.
	std::vector<ParamTag> automated;
	for (const ParamEntry& entry : kParameters)
		if (entry.kind != ParamKind::OutputMeter)
			automated.push_back (entry.tag);
	const int blocks = 3000;
	for (int b = 0; b < blocks; ++b)
	{
		fillNoise (in, 0.7f, static_cast<unsigned> (b));
		changes.clear ();
		for (ParamTag tag : automated)
			changes.add (tag, tag == kTagBypass ? (b % 50 == 0 ? 1.0 : 0.0) : std::fmod (b * 0.013 + tag * 0.1, 1.0));
		meters.clear ();
		events.clear ();
		if (b % 10 == 0)
			events.addNoteOn (0.5f);
		host::RealtimeProbe::begin ();
		runBlock (*p, in, out, &changes, &meters, b % 97 == 0 ? 3 : 0, &events);
		const host::RealtimeCounts counts = host::RealtimeProbe::end ();
		total += counts;
		for (auto& c : out.data)
			for (float s : c)
				ASSERT_TRUE (std::isfinite (s)) << b;
	}
	stop.store (true);
	stateLoader.join ();
	coefficientSender.join ();
	processorPoint->release ();

	if (!host::RealtimeProbe::available ())
		GTEST_SKIP () << "allocation counting is not available in sanitizer builds";
	EXPECT_EQ (total.allocations, 0);
	EXPECT_EQ (total.frees, 0);
	EXPECT_EQ (total.locks, 0);
	RecordProperty ("blocks", blocks);
}

TEST (RealtimeProbe, CountsWhatTheWatchedThreadDoes)
{
	if (!host::RealtimeProbe::available ())
		GTEST_SKIP () << "allocation counting is not available in sanitizer builds";
	std::vector<int>* volatile kept = nullptr;
	host::RealtimeProbe::begin ();
	kept = new std::vector<int> (100, 1);  // two allocations: the object and its storage
	delete kept;
	std::mutex m;
	m.lock ();
	m.unlock ();
	const host::RealtimeCounts counts = host::RealtimeProbe::end ();
	EXPECT_EQ (counts.allocations, 2);
	EXPECT_EQ (counts.frees, 2);
	EXPECT_EQ (counts.locks, 1);
}

}  // namespace
}  // namespace k39::test
