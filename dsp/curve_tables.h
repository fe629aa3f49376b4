// Two pairs of characteristic curve tables and their bilinear lookup.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/curve_data.h"

#include <cstdint>

namespace k39::dsp {

constexpr int kCurvePoints = 44101;  // the last point repeats the one before it
constexpr int kLastCurveIndex = 44099;

// Families (0, 1) are read by the first drive stage, (2, 3) by the second.
enum CurvePair : int
{
	kStage1Pair = 0,
	kStage2Pair = 1
};

struct CurvePairValue
{
	float a;  // from the even family of the pair
	float b;  // from the odd family
};

// The four stored points around a lookup position and the weights between them.
struct CurvePosition
{
	const float* lowRow;   // (A, B) at the lower row and the lower column
	const float* highRow;  // (A, B) at the upper row and the lower column
	int32_t nextColumn;    // floats from the lower to the upper column (0 at the last point)
	float fx, fy;          // column and row weights
};

// The tables are constant data of the module, generated when it is built: every instance in
// every process reads the same read-only pages. The members are public only so that the
// generated source can initialise the class as an aggregate; read them through the functions.
class CurveTables
{
public:
	// The tables compiled into the module.
	static const CurveTables& builtIn ();

	float value (int family, int curve, int index) const { return points[family >> 1][curve][index][family & 1]; }

	// The (even family, odd family) values of one point of a pair, next to each other.
	const float* pointPair (int pair, int curve, int index) const { return points[pair][curve][index]; }

	// Where a lookup reads: the clamped coordinates turned into table rows and weights.
	K39_ALWAYS_INLINE CurvePosition locate (int pair, float u, float w) const;
	// The rows read for the lower curve r0 (0 .. 9) and the lower point i0 (0 .. 44099);
	// the weights are left to the caller.
	K39_ALWAYS_INLINE CurvePosition rowsAt (int pair, int32_t r0, int32_t i0) const;

	// The coordinates that need no clamping, u in [kLowestU, kHighestU) and w in [0, kHighestW),
	// and how they become positions: ((u + kUOffset) * kUScale) * kColumnScale along a curve,
	// (w * kWScale) * kRowScale across the curves.
	static constexpr float kLowestU = -0.1f;
	static constexpr float kHighestU = 0.5f;
	static constexpr float kHighestW = 3.0f;
	static constexpr float kUOffset = 0.1f;
	static constexpr float kUScale = 1.6666666f;
	static constexpr float kColumnScale = 44099.0f;
	static constexpr float kWScale = 0.33333334f;
	static constexpr float kRowScale = 9.0f;

	// u: position along a curve (-0.1 .. 0.5), w: position across the curves (0 .. 3).
	// Both are clamped; a NaN coordinate reads as its upper bound.
	inline CurvePairValue lookupCurvePair (int pair, float u, float w) const;

	// Evaluates every curve from the constant data (21 correctly rounded powers per abscissa, shared
	// by all 40 curves). The build runs this on the build machine to generate the compiled-in tables.
	static void build (CurveTables& target);

	// The two families of a pair are interleaved point by point, so that one lookup reads
	// both of its values from the same cache lines.
	alignas (64) float points[2][kCurvesPerFamily][kCurvePoints][2];
};

// Defined in the source the build generates from CurveTables::build.
extern const CurveTables kBuiltCurveTables;

inline const CurveTables& CurveTables::builtIn () { return kBuiltCurveTables; }

K39_ALWAYS_INLINE CurvePosition CurveTables::locate (int pair, float u, float w) const
{
	// Minimum first, then the lower bound: written so that NaN fails both comparisons
	// and lands on the upper bound.
	u = u < kHighestU ? u : kHighestU;
	u = u >= kLowestU ? u : kLowestU;
	w = w < kHighestW ? w : kHighestW;
	w = w >= 0.0f ? w : 0.0f;

	// The positions are clamped to [0, 1] as well, but for clamped coordinates that can never
	// change a value: 3 * 0.33333334f and (0.5f + 0.1f) * 1.6666666f both round to exactly 1,
	// the products grow with the coordinate, and the smallest coordinates give (signed) zero.
	// The redundant comparisons are left out of this hot path.
	const float rho = (w * kWScale) * kRowScale;
	const int32_t r0 = static_cast<int32_t> (rho);
	const float kappa = ((u + kUOffset) * kUScale) * kColumnScale;
	const int32_t i0 = static_cast<int32_t> (kappa);

	CurvePosition at = rowsAt (pair, r0, i0);
	at.fx = kappa - static_cast<float> (i0);
	at.fy = rho - static_cast<float> (r0);
	return at;
}

K39_ALWAYS_INLINE CurvePosition CurveTables::rowsAt (int pair, int32_t r0, int32_t i0) const
{
	const int32_t r1 = r0 + 1 < kCurvesPerFamily - 1 ? r0 + 1 : kCurvesPerFamily - 1;
	CurvePosition at;
	at.lowRow = points[pair][r0][i0];
	at.highRow = points[pair][r1][i0];
	// The upper column min(i0 + 1, 44099) is the next point, except at the last one.
	at.nextColumn = i0 < kLastCurveIndex ? 2 : 0;
	return at;
}

inline CurvePairValue CurveTables::lookupCurvePair (int pair, float u, float w) const
{
	if (u <= kLowestU && w >= 0.0f && w < kHighestW)
	{
		// The usual case: u at or below its range clamps to the first point with column weight
		// +0, so each row's interpolation along the curve is p00 + (p01 - p00) * +0, a signed
		// zero added to p00, which is p00 itself unless p00 were -0; the first point of a curve
		// is never -0 (the tests check the built tables). Only the interpolation across the
		// curves remains, with the same operations as below.
		const float rho = (w * kWScale) * kRowScale;
		const int32_t r0 = static_cast<int32_t> (rho);
		const CurvePosition at = rowsAt (pair, r0, 0);
		const float fy = rho - static_cast<float> (r0);
		return {at.lowRow[0] + (at.highRow[0] - at.lowRow[0]) * fy, at.lowRow[1] + (at.highRow[1] - at.lowRow[1]) * fy};
	}
	const CurvePosition at = locate (pair, u, w);
	const float* p00 = at.lowRow;
	const float* p01 = at.lowRow + at.nextColumn;
	const float* p10 = at.highRow;
	const float* p11 = at.highRow + at.nextColumn;

	CurvePairValue result;
	{
		const float low = p00[0] + (p01[0] - p00[0]) * at.fx;
		const float high = p10[0] + (p11[0] - p10[0]) * at.fx;
		result.a = low + (high - low) * at.fy;
	}
	{
		const float low = p00[1] + (p01[1] - p00[1]) * at.fx;
		const float high = p10[1] + (p11[1] - p10[1]) * at.fx;
		result.b = low + (high - low) * at.fy;
	}
	return result;
}

}  // namespace k39::dsp
