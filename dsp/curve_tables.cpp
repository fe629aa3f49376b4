#include "dsp/curve_tables.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

namespace k39::dsp {
namespace {

std::once_flag sharedOnce;
std::unique_ptr<const CurveTables> sharedTables;
std::atomic<double> sharedSeconds{0.0};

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

CurveTables::CurveTables (BuildTag) { build (*this); }

CurveTables::CurveTables ()
{
	std::call_once (sharedOnce, [] {
		const auto start = std::chrono::steady_clock::now ();
		sharedTables.reset (new CurveTables (BuildTag{}));
		sharedSeconds.store (std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ());
	});
	*this = *sharedTables;
}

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

double CurveTables::sharedBuildSeconds () { return sharedSeconds.load (); }

}  // namespace k39::dsp
