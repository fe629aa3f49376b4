#include "dsp/curve_tables.h"

#include <cmath>

namespace k39::dsp {
namespace {

float evaluateCurve (const CurveData& curve, float x)
{
	// One powf per term, summed from the constant term upward. This file is compiled with
	// powf kept as a library call, so no term is rewritten into a product with other rounding.
	float sum = 0.0f;
	for (int k = 0; k <= kCurveDegree; ++k)
		sum += curve.coefficients[kCurveDegree - k] * std::pow (x, static_cast<float> (k));
	return sum * curve.scale;
}

}  // namespace

void CurveTables::build (CurveTables& target)
{
	const float h = 2.0f / 44099.0f;
	for (int family = 0; family < kCurveFamilies; ++family)
	{
		for (int curve = 0; curve < kCurvesPerFamily; ++curve)
		{
			float (*column)[2] = target.points[family >> 1][curve];
			const int slot = family & 1;
			for (int i = 0; i <= kLastCurveIndex; ++i)
			{
				const float x = static_cast<float> (i) * h - 1.0f;
				column[i][slot] = evaluateCurve (kCurveData[family][curve], x);
			}
			column[kLastCurveIndex + 1][slot] = column[kLastCurveIndex][slot];
		}
	}
}

}  // namespace k39::dsp
