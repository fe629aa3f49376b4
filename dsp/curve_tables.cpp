/*
 * Samples each curve polynomial at evenly spaced x from -1 upward, computing the powers of x once
 * per point for all curves. Families are stored in interleaved pairs: family 3 lands in pair 1,
 * lane 1. The later passes read finished points, so sampling comes first.
 */
#include "dsp/curve_tables.h"

#include "dsp/crmath.h"

namespace k39::dsp {
namespace {

// powers[k] = x^k correctly rounded to single precision, the same for every curve at x.
float evaluateCurve (const CurveData& curve, const float* powers)
{
	// One single-precision term per power, summed from the constant term upward.
	float sum = 0.0f;
	// Float addition is not associative, so another order could change the result bits.
	for (int k = 0; k <= kCurveDegree; ++k)
		sum += curve.coefficients[kCurveDegree - k] * powers[k];
	return sum * curve.scale;
}

}  // namespace

void CurveTables::build (CurveTables& target)
{
	const float h = 2.0f / 44099.0f;
	for (int i = 0; i <= kLastCurveIndex; ++i)
	{
		// powersOf is checked for exactly these single-precision abscissae.
		const float x = static_cast<float> (i) * h - 1.0f;
		float powers[kCurveDegree + 1];
		cr::powersOf (x, kCurveDegree + 1, powers);
		for (int family = 0; family < kCurveFamilies; ++family)
			for (int curve = 0; curve < kCurvesPerFamily; ++curve)
				target.points[family >> 1][curve][i][family & 1] = evaluateCurve (kCurveData[family][curve], powers);
	}
	for (int family = 0; family < kCurveFamilies; ++family)
		for (int curve = 0; curve < kCurvesPerFamily; ++curve)
		{
			float (*column)[2] = target.points[family >> 1][curve];
			// Index kLastCurveIndex + 1 stays readable and repeats the end value.
			column[kLastCurveIndex + 1][family & 1] = column[kLastCurveIndex][family & 1];
		}
	for (int pair = 0; pair < 2; ++pair)
		for (int curve = 0; curve < kCurvesPerFamily; ++curve)
		{
			// Curve 9 is its own neighbour, so its differences are zero.
			const int next = curve + 1 < kCurvesPerFamily ? curve + 1 : kCurvesPerFamily - 1;
			float* step = target.firstPointSteps[pair][curve];
			for (int k = 0; k < 2; ++k)
			{
				step[k] = target.points[pair][curve][0][k];
				step[2 + k] = target.points[pair][next][0][k] - target.points[pair][curve][0][k];
			}
		}
}

}  // namespace k39::dsp
