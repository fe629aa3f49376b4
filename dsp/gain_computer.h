// The feedback gain computer: level detector, envelope, lag filter and raised-cosine gain law.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/crmath.h"

#include <cmath>

namespace k39::dsp {

// One row of the Ratio table: threshold c, depth f and offset e (e - f = 37000).
struct RatioRow
{
	float threshold;
	float depth;
	float offset;

	static constexpr int kRows = 16;
	// The row of an index; an index outside the table gives row 0.
	static const RatioRow& forRow (int index);
	static const RatioRow kTable[kRows];
};

class GainComputer
{
public:
	// Per-block settings from the normalised Attack and Release, the Ratio row and the sample rate.
	void prepare (float attack, float release, int ratioRow, float sampleRate);

	// One oversampled step on the detector input x (the left stage output of the previous
	// step divided by the drive factor); returns the gain g.
	K39_ALWAYS_INLINE float step (float x)
	{
		float level = std::fabs (x);
		level = level < 1.0f ? level : 1.0f;
		const float m = level * level;
		const float m2 = m * m;
		p = ((m * 2.7043726f - 2.2751987f) - m2 * 1.14519f) * m2 + m * 1.0032307f + p * 0.7f;

		const float over = p > row.threshold ? p - row.threshold : 0.0f;
		const float k = over > env ? attackCoef : releaseCoef;
		const float envPrev = env;
		env = (1.0f - k) * over + k * env;

		z = (cosTheta * env + negSinTheta * envPrev - sinMinusCos * z) * invSinPlusCos;

		const float sum = env + z;
		const float ctrl = sum < 1.0f ? sum : 1.0f;
		const float phi = static_cast<float> ((static_cast<double> (ctrl) + 1.0) * kPi);
		return 37000.0f / (row.offset + row.depth * cr::cos (phi));
	}

	float attackCoefficient () const { return attackCoef; }
	float releaseCoefficient () const { return releaseCoef; }
	const RatioRow& ratioRow () const { return row; }

	static constexpr double kPi = 3.14159265358979323846;

private:
	// State
	float p = 0.0f;    // detector, with its own memory
	float env = 0.0f;  // envelope
	float z = 0.0f;    // lag filter output

	// Per-block settings
	float attackCoef = 0.0f;
	float releaseCoef = 0.0f;
	float cosTheta = 0.0f;
	float negSinTheta = 0.0f;
	float sinMinusCos = 0.0f;
	float invSinPlusCos = 0.0f;
	RatioRow row = RatioRow::kTable[0];
};

}  // namespace k39::dsp
