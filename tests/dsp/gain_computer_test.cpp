// The gain computer alone: Ratio rows, coefficient ends, and the settled gain.
#include "dsp/gain_computer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace k39::test {
namespace {

using dsp::GainComputer;
using dsp::RatioRow;

TEST (RatioRow, AnIndexOutsideTheTableSelectsRowZero)
{
	for (int index : {0, 1, 15})
		EXPECT_EQ (&RatioRow::forRow (index), &RatioRow::kTable[index]) << index;
	for (int index : {-1, 16, 1000})
		EXPECT_EQ (&RatioRow::forRow (index), &RatioRow::kTable[0]) << index;
}

TEST (GainComputer, AttackAndReleaseCoefficientEnds)
{
	struct Case
	{
		float attack, release, attackCoef, releaseCoef;
	};
	const Case cases[] = {
	    {0.0f, 0.0f, 0.0092f + 0.99f, 9.95e-4f + 0.999f},
	    {1.0f, 1.0f, 0.99f, 0.999f},
	};
	for (const Case& c : cases)
	{
		GainComputer gc;
		gc.prepare (c.attack, c.release, 0, 44100.0f);
		EXPECT_EQ (gc.attackCoefficient (), c.attackCoef);
		EXPECT_EQ (gc.releaseCoefficient (), c.releaseCoef);
	}
}

// Steps a gain computer on a constant detector input and returns the last gain.
float settledGain (int row, float input, float sampleRate = 44100.0f, int steps = 400000)
{
	GainComputer gc;
	gc.prepare (1.0f, 1.0f, row, sampleRate);
	float g = 0.0f;
	for (int i = 0; i < steps; ++i)
		g = gc.step (input);
	return g;
}

TEST (GainComputer, RowZeroNeverReduces)
{
	for (float input : {0.0f, 0.05f, 0.5f, 1.0f, 30.0f, -std::numeric_limits<float>::infinity ()})
	{
		GainComputer gc;
		gc.prepare (1.0f, 0.0f, 0, 44100.0f);
		for (int i = 0; i < 10000; ++i)
			ASSERT_EQ (gc.step (input), 1.0f) << "input " << input << " step " << i;
	}
}

TEST (GainComputer, SettledGainBelowAndAboveThreshold)
{
	for (int row = 1; row < RatioRow::kRows; ++row)
	{
		const RatioRow& r = RatioRow::kTable[row];
		SCOPED_TRACE (testing::Message () << "row " << row);
		// A quiet input keeps the detector below the threshold: no reduction.
		EXPECT_NEAR (settledGain (row, 0.01f), 1.0f, 1e-6f);
		// A full-scale input saturates the control value: the row's full-control gain.
		for (float rate : {44100.0f, 96000.0f})
			EXPECT_NEAR (settledGain (row, 1.0f, rate), 37000.0f / (r.offset + r.depth), 1e-6f);
	}
}

// The control value recovered from a settled gain by inverting the gain law.
double controlValue (float g, const RatioRow& row)
{
	const double cosine = (37000.0 / g - row.offset) / row.depth;
	return std::acos (std::max (-1.0, std::min (1.0, cosine))) / 3.141592653589793 - 1.0;
}

TEST (GainComputer, LagFilterGainFollowsTheRate)
{
	// Just above the threshold the settled control value is the envelope times one plus the
	// lag filter's constant-input gain: about 13.4 at 44.1 kHz and 29.7 at 96 kHz.
	const float input = 0.0677f;
	const RatioRow& row = RatioRow::kTable[1];
	const double at44 = std::fabs (controlValue (settledGain (1, input, 44100.0f, 20000), row));
	const double at96 = std::fabs (controlValue (settledGain (1, input, 96000.0f, 20000), row));
	ASSERT_GT (at44, 0.01);
	ASSERT_LT (at96, 0.99);
	EXPECT_NEAR (at96 / at44, (1.0 + 29.7) / (1.0 + 13.4), 0.03);
}

}  // namespace
}  // namespace k39::test
