// Autogain on its own, fed meter values and ticks as the editor feeds it: when measurements
// complete, how the glide moves Volume, silence, restarts, the targets for given peaks, and the
// Gain compensation.
#include "editor/autogain.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using k39::Autogain;

namespace {

// Volume as the controller holds it: each edit lands there and is read back in single precision.
struct Timeline
{
	Autogain autogain;
	double volume = 0.5;
	float meterIn = 0.f, meterOut = 0.f;
	std::map<int, double> edits;  // by tick number
	std::vector<int> measuredAt;
	int ticks = 0;

	void run (int count)
	{
		for (int i = 0; i < count; ++i)
		{
			++ticks;
			const auto before = autogain.state ();
			const auto edit = autogain.tick ({meterIn, meterOut, static_cast<float> (volume)});
			const auto after = autogain.state ();
			// A completed measurement clears the count and the peaks; a started run begins at zero.
			if (before.measuring && !before.request && before.elapsed == 250 && after.elapsed == 0)
				measuredAt.push_back (ticks);
			if (edit)
			{
				edits[ticks] = *edit;
				volume = *edit;
			}
		}
	}
};

TEST (Autogain, FiveMeasurementsThenTheRunEndsAndEachGlideTakesFourSteps)
{
	struct Case
	{
		float in, out;
		double nominal;
		int direction;
	};
	const Case cases[] = {
	    {0.5f, 0.05f, 44. / 48., 1},  // the output 20 dB quieter: Volume up
	    {0.05f, 0.5f, 4. / 48., 0},   // 20 dB louder: Volume down
	};
	for (const auto& c : cases)
	{
		const double target = Autogain::targetFor (c.in, c.out);
		ASSERT_NEAR (target, c.nominal, 1e-6);
		Timeline t;
		t.meterIn = c.in;
		t.meterOut = c.out;
		t.autogain.request ();
		t.run (1);  // takes the request
		ASSERT_TRUE (t.autogain.state ().measuring);
		t.edits.clear ();
		t.ticks = 0;
		t.run (60);
		EXPECT_EQ (t.measuredAt, (std::vector<int>{6, 13, 20, 27, 34})) << c.in;
		EXPECT_FALSE (t.autogain.state ().measuring);
		EXPECT_EQ (t.autogain.state ().direction, c.direction);

		// The first glide: three steps of 0.33 of the distance, then the rest, from the tick of
		// the measurement on.
		const double step = (target - 0.5) * 0.33;
		EXPECT_EQ (t.edits.count (5), 0u);
		ASSERT_EQ (t.edits.count (6), 1u);
		EXPECT_NEAR (t.edits[6], 0.5 + step, 1e-7);
		EXPECT_NEAR (t.edits[7], 0.5 + 2 * step, 1e-7);
		EXPECT_NEAR (t.edits[8], 0.5 + 3 * step, 1e-7);
		EXPECT_DOUBLE_EQ (t.edits[9], target);
		EXPECT_EQ (t.edits.count (10), 0u);
		// Each later measurement glides again from Volume as read (single precision) to the same
		// mean, and nothing moves after the last one's glide.
		for (int at : {13, 20, 27, 34})
			EXPECT_NEAR (t.edits.at (at), target, 1e-7) << at;
		EXPECT_LE (t.edits.rbegin ()->first, 37);
		EXPECT_NEAR (t.volume, target, 1e-7);
	}
}

TEST (Autogain, EachMeasurementGlidesToTheMeanOfTheRunSoFar)
{
	Timeline t;
	t.meterIn = 0.5f;
	t.meterOut = 0.05f;  // aims at 44/48
	t.autogain.request ();
	t.run (1 + 6);
	const double first = Autogain::targetFor (0.5f, 0.05f);
	EXPECT_DOUBLE_EQ (t.autogain.state ().target, first);
	t.meterOut = 0.5f;  // equal peaks aim at 0.5; the peaks of the next measurement start afresh
	t.run (7);
	ASSERT_EQ (t.measuredAt.size (), 2u);
	const double mean = (first + Autogain::targetFor (0.5f, 0.5f)) / 2;
	EXPECT_DOUBLE_EQ (t.autogain.state ().target, mean);
	// The new glide starts from Volume where the first one had brought it.
	ASSERT_DOUBLE_EQ (t.edits.at (10), first);
	const double from = static_cast<float> (first);
	EXPECT_NEAR (t.autogain.state ().step, (mean - from) * 0.33, 1e-7);
	EXPECT_EQ (t.autogain.state ().direction, 0);
	t.run (3);
	EXPECT_DOUBLE_EQ (t.volume, mean);
}

TEST (Autogain, ARequestStopsTheGlideAndRestartsTheRun)
{
	Timeline t;
	t.meterIn = 0.05f;
	t.meterOut = 0.5f;
	t.autogain.request ();
	t.run (7);  // the first measurement and the glide's first step
	ASSERT_TRUE (t.autogain.state ().ramping);
	ASSERT_LT (t.volume, 0.5);
	t.autogain.request ();
	EXPECT_TRUE (t.autogain.state ().request);
	const std::size_t editsBefore = t.edits.size ();
	t.run (1);
	const auto s = t.autogain.state ();
	EXPECT_FALSE (s.request);
	EXPECT_FALSE (s.ramping);
	EXPECT_TRUE (s.measuring);
	EXPECT_EQ (s.elapsed, 0);
	EXPECT_EQ (t.edits.size (), editsBefore);
	// The new run counts from its start again: its first measurement comes six ticks later.
	t.measuredAt.clear ();
	t.run (6);
	EXPECT_EQ (t.measuredAt, std::vector<int>{t.ticks});
}

TEST (Autogain, SilenceOrNoRequestNeverTouchesVolume)
{
	Timeline idle;
	idle.meterIn = 0.5f;
	idle.run (50);  // no request: no run
	EXPECT_TRUE (idle.edits.empty ());
	EXPECT_FALSE (idle.autogain.state ().measuring);

	Timeline quiet;
	quiet.meterIn = 0.01f;  // not above the threshold
	quiet.autogain.request ();
	quiet.run (100);
	EXPECT_TRUE (quiet.edits.empty ());
	EXPECT_TRUE (quiet.autogain.state ().measuring);
	EXPECT_EQ (quiet.autogain.state ().elapsed, 0);
}

TEST (Autogain, TargetMakesTheOutputAsLoudAsTheInputWithinTheVolumeRange)
{
	struct Case
	{
		float in, out;
		double target;
	};
	const Case cases[] = {
	    {0.1f, 1.f, 4. / 48.},    // output ten times the input
	    {1.f, 0.1f, 44. / 48.},   // input ten times the output
	    {0.3f, 0.3f, 0.5},        // equal peaks
	    {0.01f, 0.f, 44. / 48.},  // output 0: taken as 0.001
	    {0.5f, 0.f, 1.},          // 54 dB: beyond the range, limited
	    {0.0001f, 1.f, 0.},       // the ratio's lower limit, then the range
	};
	for (const auto& c : cases)
		EXPECT_NEAR (Autogain::targetFor (c.in, c.out), c.target, 1e-6) << c.in << " / " << c.out;
}

TEST (Autogain, ARaiseOfGainLowersVolumeAtOnceAndEveryChangeRequestsARun)
{
	struct Case
	{
		float oldGain, newGain, volume;
		bool edited;
		double edit;
	};
	const Case cases[] = {
	    {0.5f, 0.7f, 0.1f, true, 0.},  // limited at 0
	    {0.5f, 0.6f, 0.5f, true, 0.4},
	    {0.7f, 0.5f, 0.3f, false, 0.},  // a cut waits for the measurement
	    {0.5f, 0.5f, 0.3f, false, 0.},
	};
	for (const auto& c : cases)
	{
		Autogain autogain;
		const auto edit = autogain.gainChanged (c.oldGain, c.newGain, c.volume);
		ASSERT_EQ (edit.has_value (), c.edited) << c.oldGain << " -> " << c.newGain;
		if (edit)
		{
			EXPECT_NEAR (*edit, c.edit, 1e-6);
		}
		EXPECT_TRUE (autogain.state ().request);
	}
}

}  // namespace
