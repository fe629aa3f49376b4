// The process driver as a host drives it: pass-through, bypass, parameter queues, silence,
// meters, channel counts and sample sizes.
#include "integration/audio.h"
#include "integration/bundle.h"

#include "shared/parameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::test {
namespace {

class ProcessDriverTest : public BundleTest
{
protected:
	std::unique_ptr<host::PluginInstance> running (int channels = 2, int32 sampleSize = kSample32,
	                                               bool coefficients = true)
	{
		auto p = makeInstance (host::PluginInstance::Options{true, coefficients});
		p->setup (48000, 8192, sampleSize, channels);
		p->activate (true);
		return p;
	}
};

TEST_F (ProcessDriverTest, PassesThroughUntilTheCoefficientSetArrives)
{
	auto p = running (2, kSample32, false);
	Buffers<float> in (2, 512), out (2, 512);
	fillNoise (in, 0.5f);
	runBlock (*p, in, out);
	EXPECT_EQ (out.data, in.data);

	// The controller sends the set when it takes over the processor state; from the next block
	// the sound path runs, which starts muted.
	ASSERT_EQ (p->handOverState (), kResultOk);
	runBlock (*p, in, out);
	for (auto& c : out.data)
		for (float s : c)
			ASSERT_EQ (s, 0.f);
}

TEST_F (ProcessDriverTest, BypassAboveHalfPassesThrough)
{
	struct Case
	{
		double value;
		bool passes;
	} cases[] = {{0.5, false}, {0.5000001, true}, {1.0, true}, {0.0, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.value);
		auto p = running ();
		Buffers<float> in (2, 256), out (2, 256);
		fillNoise (in, 0.5f);
		host::ParameterChanges changes;
		changes.add (kTagBypass, c.value);
		runBlock (*p, in, out, &changes);
		EXPECT_EQ (out.data == in.data, c.passes);
	}
}

TEST_F (ProcessDriverTest, LastPointOfEachQueueAppliesAndLaterQueuesWin)
{
	auto p = running ();
	Buffers<float> in (2, 128), out (2, 128);
	host::ParameterChanges changes;
	int32 index = 0, point = 0;
	IParamValueQueue* gain = changes.addParameterData (kTagGain, index);
	gain->addPoint (0, 0.2, point);
	gain->addPoint (100, 0.8, point);
	changes.add (kTagMix, 0.1);
	changes.add (kTagMix, 0.3);      // a second queue for the same id: the later one wins
	changes.add (kTagVuPPMIn, 0.9);  // output parameters are ignored on input
	changes.add (12345, 0.9);
	const auto before = p->processorState ();
	runBlock (*p, in, out, &changes);
	const auto state = p->processorState ();
	ASSERT_EQ (state.size (), 48u);
	// Gain and Mix changed; the queues for tags 0 and 12345 changed nothing else.
	auto expected = before;
	const float gainValue = 0.8f, mixValue = 0.3f;
	std::memcpy (expected.data () + 8, &gainValue, 4);
	std::memcpy (expected.data () + 32, &mixValue, 4);
	EXPECT_EQ (state, expected);
	for (ParamID tag : {ParamID (kTagVuPPMIn), ParamID (kTagVuPPMOut), ParamID (kTagGROut)})
		EXPECT_EQ (p->paramNormalized (tag), 0.0) << "the controller's meter " << tag;
}

TEST_F (ProcessDriverTest, SilentInputGivesSilentOutputWithItsFlags)
{
	for (bool inPlace : {false, true})
	{
		SCOPED_TRACE (inPlace ? "in place" : "separate");
		auto p = running ();
		Buffers<float> in (2, 256), separate (2, 256);
		fillNoise (in, 0.25f);
		fillNoise (separate, 0.25f, 7);
		const auto original = in.data;
		Buffers<float>& out = inPlace ? in : separate;
		host::ParameterChanges meters;
		runBlock (*p, in, out, nullptr, &meters, 3);
		EXPECT_EQ (lastOutputSilence, 3u);
		EXPECT_EQ (meters.getParameterCount (), 0);
		if (inPlace)
			EXPECT_EQ (in.data, original);
		else
			for (auto& c : out.data)
				for (float s : c)
					ASSERT_EQ (s, 0.f);
	}
}

TEST_F (ProcessDriverTest, MetersAreSentWhenTheyChangeAndBypassReportsRest)
{
	auto p = running ();
	// While the stages settle after construction (behind the start-up mute) the gain computer
	// already reduces: every meter has a value other than its rest value.
	host::ParameterChanges setup;
	setup.add (kTagRatio, 0.08);
	Buffers<float> in (2, 4096), out (2, 4096);
	fillNoise (in, 0.9f);
	host::ParameterChanges meters;
	for (int i = 0; i < 5; ++i)
	{
		meters.clear ();
		runBlock (*p, in, out, i == 0 ? &setup : nullptr, &meters);
	}
	ParamValue value = 0;
	ASSERT_TRUE (meters.lastValue (kTagVuPPMIn, value));
	EXPECT_GT (value, 0.0);
	ASSERT_TRUE (meters.lastValue (kTagGROut, value));
	EXPECT_LT (value, 1.0);
	EXPECT_GE (value, 0.0);

	host::ParameterChanges bypass;
	bypass.add (kTagBypass, 1.0);
	meters.clear ();
	runBlock (*p, in, out, &bypass, &meters);
	struct Expected
	{
		ParamID tag;
		double value;
	} expected[] = {{kTagVuPPMIn, 0.0}, {kTagVuPPMOut, 0.0}, {kTagGROut, 1.0}};
	for (const auto& e : expected)
	{
		ASSERT_TRUE (meters.lastValue (e.tag, value)) << e.tag;
		EXPECT_EQ (value, e.value) << e.tag;
		EXPECT_EQ (meters.queuesFor (e.tag), 1) << e.tag;
	}
	meters.clear ();
	runBlock (*p, in, out, nullptr, &meters);
	EXPECT_EQ (meters.getParameterCount (), 0);
}

// The last reported meters decide what the next block sends: activation forgets the two level
// meters but not the gain reduction, and a silent block forgets nothing.
TEST_F (ProcessDriverTest, ActivationResetsTheLevelMetersAndASilentBlockKeepsThem)
{
	struct Case
	{
		const char* what;
		bool reactivate;
		std::vector<ParamID> sentByBypass;  // after it, by the first bypassed block
	} cases[] = {{"reactivation", true, {kTagGROut}},
	             {"a silent block", false, {kTagVuPPMIn, kTagVuPPMOut, kTagGROut}}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		auto p = running ();
		host::ParameterChanges setup;
		setup.add (kTagRatio, 0.08);
		Buffers<float> in (2, 4096), out (2, 4096);
		fillNoise (in, 0.9f);
		for (int i = 0; i < 5; ++i)  // every meter away from its rest value
			runBlock (*p, in, out, i == 0 ? &setup : nullptr);
		host::ParameterChanges meters;
		if (c.reactivate)
		{
			ASSERT_TRUE (p->activate (false));
			ASSERT_TRUE (p->activate (true));
		}
		else
		{
			runBlock (*p, in, out, nullptr, &meters, 3);
			EXPECT_EQ (meters.getParameterCount (), 0);
		}
		host::ParameterChanges bypass;
		bypass.add (kTagBypass, 1.0);
		meters.clear ();
		runBlock (*p, in, out, &bypass, &meters);
		std::vector<ParamID> sent;
		for (int32 q = 0; q < meters.getParameterCount (); ++q)
			sent.push_back (meters.getParameterData (q)->getParameterId ());
		EXPECT_EQ (sent, c.sentByBypass);
	}
}

TEST_F (ProcessDriverTest, ReactivationKeepsTheSoundPathUnlessTheRateChanges)
{
	auto steady = running ();
	auto sameRate = running ();
	auto otherRate = running ();
	Buffers<float> in (2, 4096), a (2, 4096), b (2, 4096), c (2, 4096);
	bool otherDiffers = false;
	for (int block = 0; block < 16; ++block)
	{
		if (block == 12)  // past the start-up mute
		{
			sameRate->activate (false);
			ASSERT_TRUE (sameRate->setup (48000, 8192));
			sameRate->activate (true);
			otherRate->activate (false);
			ASSERT_TRUE (otherRate->setup (96000, 8192));
			otherRate->activate (true);
		}
		fillNoise (in, 0.5f, static_cast<unsigned> (block + 1));
		runBlock (*steady, in, a);
		runBlock (*sameRate, in, b);
		runBlock (*otherRate, in, c);
		ASSERT_EQ (b.data, a.data) << "block " << block << ": the state continues";
		otherDiffers = otherDiffers || c.data != a.data;
	}
	EXPECT_NE (a.data, std::vector<std::vector<float>> (2, std::vector<float> (4096, 0.f)));
	EXPECT_TRUE (otherDiffers) << "a new rate prepares the sound path for it";
}

// Bus 0 alone carries the audio: a second bus is neither read nor written, and only the channels
// present on both sides of bus 0 are processed. Empty and negative blocks touch nothing.
TEST_F (ProcessDriverTest, OnlyTheChannelsOfBusZeroOnBothSidesAreTouched)
{
	constexpr float kUntouched = 7.f;
	struct Case
	{
		const char* what;
		int inChannels;
		int outChannels;
		int32 samples;
		bool secondBus;
	} cases[] = {{"second bus", 2, 2, 4096, true},
	             {"2 in, 1 out", 2, 1, 4096, false},
	             {"1 in, 2 out", 1, 2, 4096, false},
	             {"no samples", 2, 2, 0, false},
	             {"negative sample count", 2, 2, -5, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		const int processed = std::min (c.inChannels, c.outChannels);
		auto p = running (2);
		auto twin = running (processed);  // the same channels through a matching layout
		Buffers<float> in (c.inChannels, 4096), out (c.outChannels, 4096), twinIn (processed, 4096),
		    twinOut (processed, 4096);
		Buffers<float> sideIn (2, 4096), sideOut (2, 4096);
		for (auto& ch : sideIn.data)
			std::fill (ch.begin (), ch.end (), std::nanf (""));
		for (int block = 0; block < 14; ++block)
		{
			fillNoise (in, 0.5f, static_cast<unsigned> (block + 1));
			for (int ch = 0; ch < processed; ++ch)
				twinIn[static_cast<size_t> (ch)] = in[static_cast<size_t> (ch)];
			for (auto* buffers : {&out, &sideOut})
				for (auto& ch : buffers->data)
					std::fill (ch.begin (), ch.end (), kUntouched);
			host::PluginInstance::Block b;
			b.inputs = in.raw ();
			b.outputs = out.raw ();
			b.numChannels = c.inChannels;
			b.numOutputChannels = c.outChannels;
			b.numSamples = c.samples;
			if (c.secondBus)
			{
				b.secondInputs = sideIn.raw ();
				b.secondOutputs = sideOut.raw ();
			}
			ASSERT_EQ (p->process (b), kResultOk);
			runBlock (*twin, twinIn, twinOut);
			for (int ch = 0; ch < c.outChannels; ++ch)
			{
				const auto& got = out[static_cast<size_t> (ch)];
				if (ch < processed && c.samples > 0)
					ASSERT_EQ (got, twinOut[static_cast<size_t> (ch)]) << "block " << block << " channel " << ch;
				else
					ASSERT_EQ (got, std::vector<float> (4096, kUntouched)) << "channel " << ch;
			}
			for (auto& ch : sideOut.data)
				ASSERT_EQ (ch, std::vector<float> (4096, kUntouched));
		}
	}
}

TEST_F (ProcessDriverTest, MetersStayNormalisedForHotInput)
{
	auto p = running ();
	host::ParameterChanges setup;
	setup.add (kTagRatio, 0.08);
	setup.add (kTagGain, 1.0);
	Buffers<float> in (2, 4096), out (2, 4096);
	fillNoise (in, 8.0f);  // far above full scale
	host::ParameterChanges meters;
	for (int i = 0; i < 20; ++i)
	{
		meters.clear ();
		runBlock (*p, in, out, i == 0 ? &setup : nullptr, &meters);
		for (int32 q = 0; q < meters.getParameterCount (); ++q)
		{
			int32 offset = 0;
			ParamValue v = -1;
			meters.getParameterData (q)->getPoint (0, offset, v);
			ASSERT_GE (v, 0.0);
			ASSERT_LE (v, 1.0);
		}
	}
}

TEST_F (ProcessDriverTest, OneChannelIsTheRightPathOfAStereoPairFedTheSameSignal)
{
	auto mono = running (1);
	auto stereo = running (2);
	Buffers<float> monoIn (1, 4096), monoOut (1, 4096), stereoIn (2, 4096), stereoOut (2, 4096);
	for (int block = 0; block < 16; ++block)
	{
		fillNoise (monoIn, 0.5f, static_cast<unsigned> (block + 1));
		stereoIn[0] = monoIn[0];
		stereoIn[1] = monoIn[0];
		runBlock (*mono, monoIn, monoOut);
		runBlock (*stereo, stereoIn, stereoOut);
		ASSERT_EQ (monoOut[0], stereoOut[1]) << block;
	}
	EXPECT_NE (monoOut[0], std::vector<float> (4096, 0.f));
}

TEST_F (ProcessDriverTest, SixtyFourBitBlocksMatchThirtyTwoBitOnes)
{
	auto p32 = running (2, kSample32);
	auto p64 = running (2, kSample64);
	Buffers<float> in32 (2, 4096), out32 (2, 4096);
	Buffers<double> in64 (2, 4096), out64 (2, 4096);
	for (int block = 0; block < 16; ++block)
	{
		fillNoise (in32, 0.5f, static_cast<unsigned> (block + 1));
		fillNoise (in64, 0.5f, static_cast<unsigned> (block + 1));
		runBlock (*p32, in32, out32);
		runBlock (*p64, in64, out64);
		for (size_t c = 0; c < 2; ++c)
			for (size_t i = 0; i < 4096; ++i)
				ASSERT_EQ (out64[c][i], static_cast<double> (out32[c][i])) << block << " " << c << " " << i;
	}
}

TEST_F (ProcessDriverTest, NoteVelocityGoesToTheStateOnly)
{
	auto plain = running ();
	auto noted = running ();
	Buffers<float> in (2, 4096), a (2, 4096), b (2, 4096);
	host::EventList events;
	events.addNoteOn (1.0f);
	for (int block = 0; block < 14; ++block)
	{
		fillNoise (in, 0.5f, static_cast<unsigned> (block + 1));
		runBlock (*plain, in, a);
		runBlock (*noted, in, b, nullptr, nullptr, 0, block == 0 ? &events : nullptr);
		ASSERT_EQ (a.data, b.data);
	}
	float velocity = 0;
	std::memcpy (&velocity, noted->processorState ().data (), 4);
	EXPECT_EQ (velocity, 1.0f);
	events.clear ();
	events.addNoteOff ();
	runBlock (*noted, in, b, nullptr, nullptr, 0, &events);
	std::memcpy (&velocity, noted->processorState ().data (), 4);
	EXPECT_EQ (velocity, 0.0f);
}

TEST_F (ProcessDriverTest, BlocksWithoutBusesOrChannelsTouchNoAudio)
{
	auto p = running ();
	Buffers<float> in (2, 64), out (2, 64);
	fillNoise (in, 0.5f);
	fillNoise (out, 0.5f, 9);
	const auto before = out.data;
	host::ParameterChanges changes;
	changes.add (kTagGain, 0.9);
	host::PluginInstance::Block block;
	block.inputs = in.raw ();
	block.outputs = out.raw ();
	block.numSamples = 64;
	block.inputChanges = &changes;
	block.noBuses = true;
	EXPECT_EQ (p->process (block), kResultOk);
	block.noBuses = false;
	block.numChannels = 0;
	host::ParameterChanges meters;
	block.outputChanges = &meters;
	EXPECT_EQ (p->process (block), kResultOk);
	EXPECT_EQ (out.data, before);
	EXPECT_EQ (meters.getParameterCount (), 0);
	// The parameter change was still taken in.
	float gain = 0;
	std::memcpy (&gain, p->processorState ().data () + 8, 4);
	EXPECT_FLOAT_EQ (gain, 0.9f);
}

TEST_F (ProcessDriverTest, NonFiniteInputAndParametersKeepTheOutputFinite)
{
	auto p = running ();
	Buffers<float> in (2, 4096), out (2, 4096);
	host::ParameterChanges bad;
	bad.add (kTagGain, std::nan (""));
	bad.add (kTagHeadroom, -3.0);
	bad.add (kTagVolume, 7.0);
	for (int block = 0; block < 16; ++block)
	{
		fillNoise (in, 0.5f, static_cast<unsigned> (block + 1));
		if (block == 13)
		{
			in[0][10] = std::nanf ("");
			in[1][20] = INFINITY;
		}
		runBlock (*p, in, out, block == 0 ? &bad : nullptr);
		for (auto& c : out.data)
			for (float s : c)
				ASSERT_TRUE (std::isfinite (s)) << block;
	}
}

}  // namespace
}  // namespace k39::test
