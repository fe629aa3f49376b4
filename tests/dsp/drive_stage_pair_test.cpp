#include "test_support.h"

#include "dsp/drive_stage_pair.h"
#include "dsp/drive_stages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace k39 {
namespace {

uint32_t bitsOf (float x)
{
	uint32_t b;
	std::memcpy (&b, &x, sizeof b);
	return b;
}

// The paired lookup gives each lane the tables' own lookup, whichever case the pair of
// coordinates falls in: both lanes in the usual case (u at or below its range, w in range),
// one of them, or neither, at the edges of both ranges and with NaN.
TEST (DriveStagePair, LookupEqualsTheTablesLookupLaneForLane)
{
	const auto state = test::makeState ();
	const dsp::CurveTables& tables = state->curveTables ();
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	const float us[] = {-5.0f, -0.1f, std::nextafter (-0.1f, 1.0f), 0.2f, 0.5f, 0.7f, nan};
	const float ws[] = {-1.0f, std::nextafter (0.0f, -1.0f), -0.0f, 0.0f, 1.5f, 2.99999976f, 3.0f, 3.5f, nan};
	for (int pair : {dsp::kStage1Pair, dsp::kStage2Pair})
		for (float uL : us)
			for (float wL : ws)
				for (float uR : us)
					for (float wR : ws)
					{
						dsp::simd::f32x4 a, b;
						dsp::DriveStagePair::lookup (pair, dsp::simd::setr_ps (uL, uR, 0.0f, 0.0f),
						                             dsp::simd::setr_ps (wL, wR, 0.0f, 0.0f), tables, a, b);
						const dsp::CurvePairValue left = tables.lookupCurvePair (pair, uL, wL);
						const dsp::CurvePairValue right = tables.lookupCurvePair (pair, uR, wR);
						const auto lane = [] (dsp::simd::f32x4 v, int i) {
							alignas (16) float f[4];
							dsp::simd::store_ps (f, v);
							return bitsOf (f[i]);
						};
						ASSERT_EQ (lane (a, 0), bitsOf (left.a)) << uL << " " << wL << " / " << uR << " " << wR;
						ASSERT_EQ (lane (b, 0), bitsOf (left.b)) << uL << " " << wL << " / " << uR << " " << wR;
						ASSERT_EQ (lane (a, 1), bitsOf (right.a)) << uL << " " << wL << " / " << uR << " " << wR;
						ASSERT_EQ (lane (b, 1), bitsOf (right.b)) << uL << " " << wL << " / " << uR << " " << wR;
					}
}

// The paired stages must give, lane for lane, the bits of two single-channel stages. The
// input level decides which lookup the pair takes (both lanes below the curves' range, or
// anything else), so the levels change in runs that put the lanes in the same and in
// different cases, with a NaN now and then.
TEST (DriveStagePair, EachLaneEqualsTheSingleChannelStages)
{
	ASSERT_EQ (dsp::DriveStagePair::kBelowHighestW, std::nextafter (dsp::CurveTables::kHighestW, 0.0f));
	const auto state = test::makeState ();
	const dsp::CurveTables& tables = state->curveTables ();
	dsp::DriveStagePair pair;
	dsp::DriveStages left, right;
	std::mt19937 gen (11);
	std::uniform_real_distribution<float> unit (-1.0f, 1.0f);
	const float levels[] = {0.5f, 8.0f, 60.0f, 1.0e4f};
	float levelL = levels[0], levelR = levels[0];
	for (int i = 0; i < 200000; ++i)
	{
		if (i % 500 == 0)
		{
			levelL = levels[gen () % 4];
			levelR = levels[gen () % 4];
		}
		float sL = unit (gen) * levelL;
		const float sR = unit (gen) * levelR;
		if (i % 7919 == 0)
			sL = std::numeric_limits<float>::quiet_NaN ();
		float g1Left = 0.0f;
		const dsp::simd::f32x4 y = pair.step<false> (sL, sR, 0.0f, 1e-23, tables, g1Left);
		const float g1Expected = left.stage1 (sL, tables);
		const float yL = left.stage2 (g1Expected, 1e-23, tables);
		const float yR = right.step (sR, 1e-23, tables);
		ASSERT_EQ (bitsOf (dsp::simd::cvtss_f32 (y)), bitsOf (yL)) << "left, step " << i;
		ASSERT_EQ (bitsOf (dsp::simd::cvtss_f32 (dsp::simd::shuffle_ps<dsp::simd::shuffleMask (1, 1, 1, 1)> (y, y))),
		           bitsOf (yR))
		    << "right, step " << i;
		ASSERT_EQ (bitsOf (g1Left), bitsOf (g1Expected)) << i;
	}
}

}  // namespace
}  // namespace k39
