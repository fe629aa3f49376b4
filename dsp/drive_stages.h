// The two cascaded table-driven nonlinear stages of one channel.
#pragma once

#include "dsp/curve_tables.h"

namespace k39::dsp {

class DriveStages
{
public:
	// DC-removal coefficient of the stage output.
	static constexpr float kDcCoefficient = 0.9988493f;

	// Both stages for one oversampled step: drive input s, guard value d; returns y.
	float step (float s, double guard, const CurveTables& tables) { return stage2 (stage1 (s, tables), guard, tables); }

	// Stage 1: returns its output level g1.
	float stage1 (float s, const CurveTables& tables)
	{
		const float e1 = s - 5.0f;
		const float u1 = fb * 0.0017642719f + e1 * 0.9879922f - a1 * 1347.9922f - b1 * 360.0f;
		const float w1 = e1 * 0.9879922f + 7.5f + fb * 0.0017642719f - a1 * 987.99225f + b1 * 1000000.0f;
		const CurvePairValue v = tables.lookupCurvePair (kStage1Pair, u1, w1);
		a1 = v.a;
		b1 = v.b;
		return -7.5f - b1 * 1000000.0f;
	}

	// Stage 2 on the stage-1 level g1, ending in the DC removal; returns y.
	float stage2 (float g1, double guard, const CurveTables& tables)
	{
		const float u2 = q * (-0.02604129f) + g1 + (a2 * (-82.02604f) - b2 * 82.02604f);
		const float w2 = 7.5f + g1 + b2 * 22000.0f;
		const CurvePairValue v = tables.lookupCurvePair (kStage2Pair, u2, w2);
		a2 = v.a;
		b2 = v.b;
		q = q * 0.9999711f + (a2 * 1.999971f + b2 * 1.999971f);
		fb = (a2 + q + b2) * 0.02604129f;
		const float p2 = -7.5f - b2 * 22000.0f;
		// In double: the guard and the small difference of two large levels must not be lost.
		y = static_cast<float> (static_cast<double> (p2) + guard - static_cast<double> (p2Prev) +
		                        static_cast<double> (kDcCoefficient) * static_cast<double> (y));
		p2Prev = p2;
		return y;
	}

	float output () const { return y; }

private:
	float a1 = 0.0f, b1 = 0.0f;  // stage-1 reads of the previous step
	float a2 = 0.0f, b2 = 0.0f;  // stage-2 reads of the previous step
	float q = 0.0f;              // stage-2 accumulator
	float fb = 0.0f;             // fed back from stage 2 into stage 1
	float p2Prev = 0.0f;         // stage-2 level of the previous step, before DC removal
	float y = 0.0f;              // DC-removed output
};

}  // namespace k39::dsp
