// The left and right drive stages stepped together, one channel per vector lane.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/curve_tables.h"
#include "dsp/drive_stages.h"

#if !defined(__SSE2__) && !defined(_M_X64)
#error "The sound path needs SSE2 (every x86-64 processor has it)."
#endif
#include <emmintrin.h>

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
	K39_ALWAYS_INLINE __m128 step (float sLeft, float sRight, float g1Right, double guard, const CurveTables& tables,
	                               float& g1Left)
	{
		const State before = state;
		// (sLeft, sRight, 0, 0) with the left input, which the chain delivers last, put in by
		// one blend.
		const __m128 s = _mm_move_ss (_mm_unpacklo_ps (_mm_setzero_ps (), _mm_set_ss (sRight)), _mm_set_ss (sLeft));
		State& t = state;

		const __m128 e1 = _mm_sub_ps (s, _mm_set1_ps (5.0f));
		const __m128 fbTerm = _mm_mul_ps (t.fb, _mm_set1_ps (0.0017642719f));
		const __m128 eTerm = _mm_mul_ps (e1, _mm_set1_ps (0.9879922f));
		const __m128 u1 =
		    _mm_sub_ps (_mm_sub_ps (_mm_add_ps (fbTerm, eTerm), _mm_mul_ps (t.a1, _mm_set1_ps (1347.9922f))),
		                _mm_mul_ps (t.b1, _mm_set1_ps (360.0f)));
		const __m128 w1 = _mm_add_ps (_mm_sub_ps (_mm_add_ps (_mm_add_ps (eTerm, _mm_set1_ps (7.5f)), fbTerm),
		                                          _mm_mul_ps (t.a1, _mm_set1_ps (987.99225f))),
		                              _mm_mul_ps (t.b1, _mm_set1_ps (1000000.0f)));
		lookup (kStage1Pair, u1, w1, tables, t.a1, t.b1);

		__m128 g1 = _mm_sub_ps (_mm_set1_ps (-7.5f), _mm_mul_ps (t.b1, _mm_set1_ps (1000000.0f)));
		g1Left = _mm_cvtss_f32 (g1);
		if (Mono)
			g1 = _mm_unpacklo_ps (g1, _mm_set_ss (g1Right));  // (g1 left, g1Right, ...)

		const __m128 u2 = _mm_add_ps (
		    _mm_add_ps (_mm_mul_ps (t.q, _mm_set1_ps (-0.02604129f)), g1),
		    _mm_sub_ps (_mm_mul_ps (t.a2, _mm_set1_ps (-82.02604f)), _mm_mul_ps (t.b2, _mm_set1_ps (82.02604f))));
		const __m128 w2 = _mm_add_ps (_mm_add_ps (_mm_set1_ps (7.5f), g1), _mm_mul_ps (t.b2, _mm_set1_ps (22000.0f)));
		lookup (kStage2Pair, u2, w2, tables, t.a2, t.b2);

		const __m128 two = _mm_set1_ps (1.999971f);
		t.q = _mm_add_ps (_mm_mul_ps (t.q, _mm_set1_ps (0.9999711f)),
		                  _mm_add_ps (_mm_mul_ps (t.a2, two), _mm_mul_ps (t.b2, two)));
		t.fb = _mm_mul_ps (_mm_add_ps (_mm_add_ps (t.a2, t.q), t.b2), _mm_set1_ps (0.02604129f));
		const __m128 p2 = _mm_sub_ps (_mm_set1_ps (-7.5f), _mm_mul_ps (t.b2, _mm_set1_ps (22000.0f)));

		const __m128d sum = _mm_add_pd (
		    _mm_sub_pd (_mm_add_pd (_mm_cvtps_pd (p2), _mm_set1_pd (guard)), _mm_cvtps_pd (t.p2Prev)),
		    _mm_mul_pd (_mm_set1_pd (static_cast<double> (DriveStages::kDcCoefficient)), _mm_cvtps_pd (t.y)));
		t.y = _mm_cvtpd_ps (sum);
		t.p2Prev = p2;
		const __m128 y = t.y;

		if (!LeftActive || !RightActive)
			keepInactiveLane (before, LeftActive);
		return y;
	}

private:
	struct State
	{
		// Lane 0 left, lane 1 right; lanes 2 and 3 unused. Meanings as in DriveStages.
		__m128 a1 = _mm_setzero_ps (), b1 = _mm_setzero_ps ();
		__m128 a2 = _mm_setzero_ps (), b2 = _mm_setzero_ps ();
		__m128 q = _mm_setzero_ps ();
		__m128 fb = _mm_setzero_ps ();
		__m128 p2Prev = _mm_setzero_ps ();
		__m128 y = _mm_setzero_ps ();
	};

	K39_ALWAYS_INLINE void keepInactiveLane (const State& before, bool leftActive)
	{
		// Bits of the lane that stepped come from the new state, the other lane's from before.
		const __m128 takeNew =
		    _mm_castsi128_ps (leftActive ? _mm_setr_epi32 (-1, 0, 0, 0) : _mm_setr_epi32 (0, -1, 0, 0));
		auto pick = [&] (__m128& now, __m128 old) {
			now = _mm_or_ps (_mm_and_ps (takeNew, now), _mm_andnot_ps (takeNew, old));
		};
		pick (state.a1, before.a1);
		pick (state.b1, before.b1);
		pick (state.a2, before.a2);
		pick (state.b2, before.b2);
		pick (state.q, before.q);
		pick (state.fb, before.fb);
		pick (state.p2Prev, before.p2Prev);
		pick (state.y, before.y);
	}

public:
	// CurveTables::lookupCurvePair for both lanes at once (lane 0 left, lane 1 right; results
	// in lanes 0 and 1 of a and b). Usually the drive input sits far below
	// the curves' range, so u is clamped to its lowest value (the first point, weight 0 towards
	// the next) and only w, which is in range, moves: that case, checked for both lanes with one
	// predicted branch, takes both lanes' rows and weights from the same vector instructions, so
	// the right lane adds next to no work beside the left lane's chain. Any other case takes the
	// tables' own scalar code lane by lane. Both give the same values.
	K39_ALWAYS_INLINE static void lookup (int pair, __m128 u, __m128 w, const CurveTables& tables, __m128& a, __m128& b)
	{
		// (u left, u right, w left, w right) between the bounds, compared in two instructions:
		// u at most its lowest value and not NaN, w at least 0 and below its highest value.
		constexpr float kInfinity = std::numeric_limits<float>::infinity ();
		const __m128 both = _mm_movelh_ps (u, w);
		const __m128 usual = _mm_and_ps (_mm_cmple_ps (both, _mm_setr_ps (CurveTables::kLowestU, CurveTables::kLowestU,
		                                                                  kBelowHighestW, kBelowHighestW)),
		                                 _mm_cmple_ps (_mm_setr_ps (-kInfinity, -kInfinity, 0.0f, 0.0f), both));
		__m128 result;  // (A left, B left, A right, B right)
		if (_mm_movemask_ps (usual) == 15)
		{
			// u at or below its lowest value puts both lanes at the first point with weight +0
			// towards the next, which leaves each row's value as it is (see
			// CurveTables::lookupCurvePair): only the rows are interpolated.
			const __m128 rho =
			    _mm_mul_ps (_mm_mul_ps (w, _mm_set1_ps (CurveTables::kWScale)), _mm_set1_ps (CurveTables::kRowScale));
			const __m128i r0 = _mm_cvttps_epi32 (rho);
			const __m128 rowWeights = _mm_sub_ps (rho, _mm_cvtepi32_ps (r0));
			const __m128 fy = _mm_unpacklo_ps (rowWeights, rowWeights);
			// (A, B, step of A, step of B) of each lane's row.
			const __m128 left = _mm_load_ps (tables.firstPointStep (pair, _mm_cvtsi128_si32 (r0)));
			const __m128 right = _mm_load_ps (
			    tables.firstPointStep (pair, _mm_cvtsi128_si32 (_mm_shuffle_epi32 (r0, _MM_SHUFFLE (1, 1, 1, 1)))));
			const __m128 low = _mm_movelh_ps (left, right);
			const __m128 step = _mm_movehl_ps (right, left);
			result = _mm_add_ps (low, _mm_mul_ps (step, fy));
		}
		else
		{
			const CurvePosition left = tables.locate (pair, _mm_cvtss_f32 (u), _mm_cvtss_f32 (w));
			const CurvePosition right = tables.locate (pair, rightLane (u), rightLane (w));
			const __m128 fx = _mm_shuffle_ps (_mm_set_ss (left.fx), _mm_set_ss (right.fx), _MM_SHUFFLE (0, 0, 0, 0));
			const __m128 fy = _mm_shuffle_ps (_mm_set_ss (left.fy), _mm_set_ss (right.fy), _MM_SHUFFLE (0, 0, 0, 0));
			const __m128 p00 = pairs (left.lowRow, right.lowRow);
			const __m128 p01 = pairs (left.lowRow + left.nextColumn, right.lowRow + right.nextColumn);
			const __m128 p10 = pairs (left.highRow, right.highRow);
			const __m128 p11 = pairs (left.highRow + left.nextColumn, right.highRow + right.nextColumn);
			const __m128 low = _mm_add_ps (p00, _mm_mul_ps (_mm_sub_ps (p01, p00), fx));
			const __m128 high = _mm_add_ps (p10, _mm_mul_ps (_mm_sub_ps (p11, p10), fx));
			result = _mm_add_ps (low, _mm_mul_ps (_mm_sub_ps (high, low), fy));
		}
		a = _mm_shuffle_ps (result, result, _MM_SHUFFLE (2, 0, 2, 0));
		b = _mm_shuffle_ps (result, result, _MM_SHUFFLE (3, 1, 3, 1));
	}

private:
	K39_ALWAYS_INLINE static float rightLane (__m128 x)
	{
		return _mm_cvtss_f32 (_mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
	}

	K39_ALWAYS_INLINE static __m128 pairs (const float* left, const float* right)
	{
		const __m128i l = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (left));
		const __m128i r = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (right));
		return _mm_castsi128_ps (_mm_unpacklo_epi64 (l, r));
	}

	State state;
};

}  // namespace k39::dsp
