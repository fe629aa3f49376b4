// The host-rate output section alone.
#include "dsp/output_shaper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace k39::test {
namespace {

using dsp::OutputShaper;

constexpr double kPi = 3.141592653589793;

// Root mean square levels over the measured second; leftPreRms is the left channel before the
// volume is applied.
struct Levels
{
	double inRms, leftRms, rightRms, leftPreRms;
};

// Drives both channels with the same sine and measures the settled output levels.
Levels measure (float volume, double amplitude, double frequency, float fade = 1.0f)
{
	OutputShaper shaper;
	shaper.prepare (volume);
	const double fs = 44100.0;
	// Four seconds pass unmeasured so that start-up transients die away. The measured second holds
	// a whole number of cycles for any whole-number frequency, 1000 of them at 1000 Hz, so the
	// phase at which it starts does not bias the RMS.
	const int settleSamples = 44100 * 4, measureSamples = 44100;
	Levels l{0, 0, 0, 0};
	for (int n = 0; n < settleSamples + measureSamples; ++n)
	{
		const double z = amplitude * std::sin (2.0 * kPi * frequency * n / fs);
		const OutputShaper::Output o = shaper.step (z, z, fade);
		if (n >= settleSamples)
		{
			l.inRms += z * z;
			l.leftRms += double (o.left) * o.left;
			l.rightRms += double (o.right) * o.right;
			l.leftPreRms += double (o.leftBeforeVolume) * o.leftBeforeVolume;
		}
	}
	l.inRms = std::sqrt (l.inRms / measureSamples);
	l.leftRms = std::sqrt (l.leftRms / measureSamples);
	l.rightRms = std::sqrt (l.rightRms / measureSamples);
	l.leftPreRms = std::sqrt (l.leftPreRms / measureSamples);
	return l;
}

TEST (OutputShaper, FadeZeroGivesExactZeros)
{
	OutputShaper shaper;
	shaper.prepare (1.0f);
	for (int n = 0; n < 20000; ++n)
	{
		const double z = (n % 3 == 0 ? 5.0 : -0.7) * std::sin (n * 0.1);
		const OutputShaper::Output o = shaper.step (z, -z, 0.0f);
		// Comparing as floats accepts -0.0f as well, and ASSERT stops at the first nonzero sample
		// instead of reporting thousands.
		ASSERT_EQ (o.left, 0.0f);
		ASSERT_EQ (o.right, 0.0f);
		ASSERT_EQ (o.leftBeforeVolume, 0.0f);
	}
}

TEST (OutputShaper, SmallSignalGainAndChannelConstants)
{
	// Saturator slope 1.125116 * pi/2, then about (pi/2) cos(offset * pi/2) through the
	// integrate-shape-differentiate section; the offsets differ per channel.
	const Levels l = measure (0.5f, 1e-3, 1000.0);
	const double saturator = 1.125115990638733 * kPi / 2.0;
	const double leftGain = kPi / 2.0 * std::cos (0.03 * kPi / 2.0);
	const double rightGain = kPi / 2.0 * std::cos (0.029 * kPi / 2.0);
	EXPECT_NEAR (leftGain, 1.569, 0.001);
	EXPECT_NEAR (l.leftRms / l.inRms, saturator * leftGain, 0.01 * saturator * leftGain);
	EXPECT_NEAR (l.rightRms / l.inRms, saturator * rightGain, 0.01 * saturator * rightGain);
	// Dividing one channel by the other cancels what they share, so the tolerance can be far
	// tighter than 1 percent. The offsets put the expected ratio near 0.999927, about 7.3e-5 below
	// 1, so 2e-5 still tells the channels apart.
	EXPECT_NEAR (l.leftRms / l.rightRms, leftGain / rightGain, 2e-5);
	EXPECT_NE (l.leftRms, l.rightRms);
}

TEST (OutputShaper, VolumeEndsOnceSettled)
{
	const Levels mid = measure (0.5f, 1e-3, 1000.0);
	const Levels low = measure (0.0f, 1e-3, 1000.0);
	const Levels high = measure (1.0f, 1e-3, 1000.0);
	EXPECT_NEAR (20.0 * std::log10 (low.leftRms / mid.leftRms), -24.0, 0.01);
	EXPECT_NEAR (20.0 * std::log10 (high.leftRms / mid.leftRms), 24.0, 0.01);
	// The value before the volume does not see it.
	EXPECT_EQ (low.leftPreRms, high.leftPreRms);
}

TEST (OutputShaper, ConstantInputIsNotPassed)
{
	OutputShaper shaper;
	shaper.prepare (0.5f);
	OutputShaper::Output o{};
	// Only the output after 20 seconds counts: the onset of the step may pass through, but must
	// then decay below 1e-6.
	for (int n = 0; n < 44100 * 20; ++n)
		o = shaper.step (0.2, 0.2, 1.0f);
	EXPECT_LT (std::fabs (o.left), 1e-6f);
	EXPECT_LT (std::fabs (o.right), 1e-6f);
}

}  // namespace
}  // namespace k39::test
