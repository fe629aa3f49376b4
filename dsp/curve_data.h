// The constant data the characteristic curves are built from (generated source).
#pragma once

namespace k39::dsp {

constexpr int kCurveFamilies = 4;
constexpr int kCurvesPerFamily = 10;
constexpr int kCurveDegree = 20;

struct CurveData
{
	float scale;
	float coefficients[kCurveDegree + 1];  // x^20 first, x^0 last
};

extern const CurveData kCurveData[kCurveFamilies][kCurvesPerFamily];

}  // namespace k39::dsp
