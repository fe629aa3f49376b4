// The left and right drive stages stepped together, one channel per vector lane.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/curve_tables.h"
#include "dsp/drive_stages.h"

#include "dsp/simd.h"

#include <limits>

namespace k39::dsp {

// Exactly the arithmetic of two DriveStages, the left channel in lane 0 and the right in
// lane 1: every lane performs the same single- and double-precision operations in the same
// order, so the results are bit for bit those of the channel-by-channel form. The lanes need
// not be at the same step: the kernel runs the right lane one input sample behind the left, so
// that the right channel's inputs are ready long before the left channel's and its work never
// delays the left one.
class DriveStagePair
{
public:
	// The largest float below CurveTables::kHighestW: w <= it is w < kHighestW.
	static constexpr float kBelowHighestW = 2.99999976f;

	// One step of each lane that is active (an inactive lane keeps its state). s: the drive
	// inputs; with Mono the right stage 2 takes g1Right (the left stage-1 level of the step the
	// right lane is at) instead of its own. Returns the outputs in lanes 0 and 1 and the left
	// stage-1 level in g1Left.
	template <bool Mono, bool LeftActive = true, bool RightActive = true>
	K39_ALWAYS_INLINE simd::f32x4 step (float sLeft, float sRight, float g1Right, double guard,
	                                    const CurveTables& tables, float& g1Left)
	{
		const State before = state;
		// (sLeft, sRight, 0, 0) with the left input, which the chain delivers last, put in by
		// one blend.
		const simd::f32x4 s =
		    simd::move_ss (simd::unpacklo_ps (simd::setzero_ps (), simd::set_ss (sRight)), simd::set_ss (sLeft));
		State& t = state;

		const simd::f32x4 e1 = simd::sub_ps (s, simd::set1_ps (5.0f));
		const simd::f32x4 fbTerm = simd::mul_ps (t.fb, simd::set1_ps (0.0017642719f));
		const simd::f32x4 eTerm = simd::mul_ps (e1, simd::set1_ps (0.9879922f));
		const simd::f32x4 u1 =
		    simd::sub_ps (simd::sub_ps (simd::add_ps (fbTerm, eTerm), simd::mul_ps (t.a1, simd::set1_ps (1347.9922f))),
		                  simd::mul_ps (t.b1, simd::set1_ps (360.0f)));
		const simd::f32x4 w1 =
		    simd::add_ps (simd::sub_ps (simd::add_ps (simd::add_ps (eTerm, simd::set1_ps (7.5f)), fbTerm),
		                                simd::mul_ps (t.a1, simd::set1_ps (987.99225f))),
		                  simd::mul_ps (t.b1, simd::set1_ps (1000000.0f)));
		lookup (kStage1Pair, u1, w1, tables, t.a1, t.b1);

		simd::f32x4 g1 = simd::sub_ps (simd::set1_ps (-7.5f), simd::mul_ps (t.b1, simd::set1_ps (1000000.0f)));
		g1Left = simd::cvtss_f32 (g1);
		if (Mono)
			g1 = simd::unpacklo_ps (g1, simd::set_ss (g1Right));  // (g1 left, g1Right, ...)

		const simd::f32x4 u2 = simd::add_ps (simd::add_ps (simd::mul_ps (t.q, simd::set1_ps (-0.02604129f)), g1),
		                                     simd::sub_ps (simd::mul_ps (t.a2, simd::set1_ps (-82.02604f)),
		                                                   simd::mul_ps (t.b2, simd::set1_ps (82.02604f))));
		const simd::f32x4 w2 =
		    simd::add_ps (simd::add_ps (simd::set1_ps (7.5f), g1), simd::mul_ps (t.b2, simd::set1_ps (22000.0f)));
		lookup (kStage2Pair, u2, w2, tables, t.a2, t.b2);

		const simd::f32x4 two = simd::set1_ps (1.999971f);
		t.q = simd::add_ps (simd::mul_ps (t.q, simd::set1_ps (0.9999711f)),
		                    simd::add_ps (simd::mul_ps (t.a2, two), simd::mul_ps (t.b2, two)));
		t.fb = simd::mul_ps (simd::add_ps (simd::add_ps (t.a2, t.q), t.b2), simd::set1_ps (0.02604129f));
		const simd::f32x4 p2 = simd::sub_ps (simd::set1_ps (-7.5f), simd::mul_ps (t.b2, simd::set1_ps (22000.0f)));

		// The previous level is kept widened: it was converted once, when it was new.
		const simd::f64x2 p2Wide = simd::cvtps_pd (p2);
		const simd::f64x2 sum = simd::add_pd (
		    simd::sub_pd (simd::add_pd (p2Wide, simd::set1_pd (guard)), t.p2PrevWide),
		    simd::mul_pd (simd::set1_pd (static_cast<double> (DriveStages::kDcCoefficient)), simd::cvtps_pd (t.y)));
		t.y = simd::cvtpd_ps (sum);
		t.p2PrevWide = p2Wide;
		const simd::f32x4 y = t.y;

		if (!LeftActive || !RightActive)
			keepInactiveLane (before, LeftActive);
		return y;
	}

private:
	struct State
	{
		// Lane 0 left, lane 1 right; lanes 2 and 3 unused. Meanings as in DriveStages.
		simd::f32x4 a1 = simd::setzero_ps (), b1 = simd::setzero_ps ();
		simd::f32x4 a2 = simd::setzero_ps (), b2 = simd::setzero_ps ();
		simd::f32x4 q = simd::setzero_ps ();
		simd::f32x4 fb = simd::setzero_ps ();
		simd::f64x2 p2PrevWide = simd::setzero_pd ();  // p2Prev, as doubles
		simd::f32x4 y = simd::setzero_ps ();
	};

	K39_ALWAYS_INLINE void keepInactiveLane (const State& before, bool leftActive)
	{
		// Bits of the lane that stepped come from the new state, the other lane's from before.
		const simd::f32x4 takeNew =
		    simd::castsi128_ps (leftActive ? simd::setr_epi32 (-1, 0, 0, 0) : simd::setr_epi32 (0, -1, 0, 0));
		// The same for the lanes of doubles, twice as wide.
		const simd::f32x4 takeNewWide =
		    simd::castsi128_ps (leftActive ? simd::setr_epi32 (-1, -1, 0, 0) : simd::setr_epi32 (0, 0, -1, -1));
		auto pick = [] (simd::f32x4 mask, simd::f32x4 now, simd::f32x4 old) {
			return simd::or_ps (simd::and_ps (mask, now), simd::andnot_ps (mask, old));
		};
		state.a1 = pick (takeNew, state.a1, before.a1);
		state.b1 = pick (takeNew, state.b1, before.b1);
		state.a2 = pick (takeNew, state.a2, before.a2);
		state.b2 = pick (takeNew, state.b2, before.b2);
		state.q = pick (takeNew, state.q, before.q);
		state.fb = pick (takeNew, state.fb, before.fb);
		state.y = pick (takeNew, state.y, before.y);
		state.p2PrevWide = simd::castps_pd (
		    pick (takeNewWide, simd::castpd_ps (state.p2PrevWide), simd::castpd_ps (before.p2PrevWide)));
	}

public:
	// CurveTables::lookupCurvePair for both lanes at once (lane 0 left, lane 1 right; results
	// in lanes 0 and 1 of a and b, whose lanes 2 and 3 carry no meaning). Usually the drive input
	// sits far below the curves' range, so u is clamped to its lowest value (the first point,
	// weight 0 towards the next) and only w, which is in range, moves: that case, checked for
	// both lanes with one predicted branch, takes both lanes' rows and weights from the same
	// vector instructions, so the right lane adds next to no work beside the left lane's chain.
	// Any other case takes the tables' own scalar code lane by lane. Both give the same values.
	K39_ALWAYS_INLINE static void lookup (int pair, simd::f32x4 u, simd::f32x4 w, const CurveTables& tables,
	                                      simd::f32x4& a, simd::f32x4& b)
	{
		// (u left, u right, w left, w right) between the bounds, compared in two instructions:
		// u at most its lowest value and not NaN, w at least 0 and below its highest value.
		constexpr float kInfinity = std::numeric_limits<float>::infinity ();
		const simd::f32x4 both = simd::movelh_ps (u, w);
		const simd::f32x4 usual =
		    simd::and_ps (simd::cmple_ps (both, simd::setr_ps (CurveTables::kLowestU, CurveTables::kLowestU,
		                                                       kBelowHighestW, kBelowHighestW)),
		                  simd::cmple_ps (simd::setr_ps (-kInfinity, -kInfinity, 0.0f, 0.0f), both));
		simd::f32x4 result;  // (A left, A right, B left, B right)
		if (simd::movemask_ps (usual) == 15)
		{
			// u at or below its lowest value puts both lanes at the first point with weight +0
			// towards the next, which leaves each row's value as it is (see
			// CurveTables::lookupCurvePair): only the rows are interpolated.
			const simd::f32x4 rho = simd::mul_ps (simd::mul_ps (w, simd::set1_ps (CurveTables::kWScale)),
			                                      simd::set1_ps (CurveTables::kRowScale));
			const simd::i32x4 r0 = simd::cvttps_epi32 (rho);
			const simd::f32x4 rowWeights = simd::sub_ps (rho, simd::cvtepi32_ps (r0));
			const simd::f32x4 fy = simd::movelh_ps (rowWeights, rowWeights);
			// (A, B, step of A, step of B) of each lane's row.
			const simd::f32x4 left = simd::load_ps (tables.firstPointStep (pair, simd::cvtsi128_si32 (r0)));
			const simd::f32x4 right = simd::load_ps (tables.firstPointStep (
			    pair, simd::cvtsi128_si32 (simd::shuffle_epi32<simd::shuffleMask (1, 1, 1, 1)> (r0))));
			const simd::f32x4 low = simd::unpacklo_ps (left, right);
			const simd::f32x4 step = simd::unpackhi_ps (left, right);
			result = simd::add_ps (low, simd::mul_ps (step, fy));
		}
		else
		{
			const CurvePosition left = tables.locate (pair, simd::cvtss_f32 (u), simd::cvtss_f32 (w));
			const CurvePosition right = tables.locate (pair, rightLane (u), rightLane (w));
			const simd::f32x4 fxs = simd::unpacklo_ps (simd::set_ss (left.fx), simd::set_ss (right.fx));
			const simd::f32x4 fx = simd::movelh_ps (fxs, fxs);
			const simd::f32x4 fys = simd::unpacklo_ps (simd::set_ss (left.fy), simd::set_ss (right.fy));
			const simd::f32x4 fy = simd::movelh_ps (fys, fys);
			const simd::f32x4 p00 = pairs (left.lowRow, right.lowRow);
			const simd::f32x4 p01 = pairs (left.lowRow + left.nextColumn, right.lowRow + right.nextColumn);
			const simd::f32x4 p10 = pairs (left.highRow, right.highRow);
			const simd::f32x4 p11 = pairs (left.highRow + left.nextColumn, right.highRow + right.nextColumn);
			const simd::f32x4 low = simd::add_ps (p00, simd::mul_ps (simd::sub_ps (p01, p00), fx));
			const simd::f32x4 high = simd::add_ps (p10, simd::mul_ps (simd::sub_ps (p11, p10), fx));
			result = simd::add_ps (low, simd::mul_ps (simd::sub_ps (high, low), fy));
		}
		// a carries the B values in its unused lanes 2 and 3.
		a = result;
		b = simd::movehl_ps (result, result);
	}

private:
	K39_ALWAYS_INLINE static float rightLane (simd::f32x4 x)
	{
		return simd::cvtss_f32 (simd::shuffle_ps<simd::shuffleMask (1, 1, 1, 1)> (x, x));
	}

	// (A left, A right, B left, B right) of two points.
	K39_ALWAYS_INLINE static simd::f32x4 pairs (const float* left, const float* right)
	{
		const simd::f32x4 l = simd::castsi128_ps (simd::loadl_epi64 (reinterpret_cast<const simd::i32x4*> (left)));
		const simd::f32x4 r = simd::castsi128_ps (simd::loadl_epi64 (reinterpret_cast<const simd::i32x4*> (right)));
		return simd::unpacklo_ps (l, r);
	}

	State state;
};

}  // namespace k39::dsp
