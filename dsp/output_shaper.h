// The host-rate output section: sine saturator, 10 Hz high-pass, integrate-shape-differentiate
// section and the smoothed output volume, for both channels.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/crmath.h"

#include <cmath>

#if !defined(__SSE2__) && !defined(_M_X64)
#error "The sound path needs SSE2 (every x86-64 processor has it)."
#endif
#include <emmintrin.h>

namespace k39::dsp {

// Both channels run in the lanes of one vector (left in lane 0, right in lane 1): every lane
// performs the same single- and double-precision operations in the same order as a channel on
// its own would, so the results are the same bits, with half the instructions.
class OutputShaper
{
public:
	OutputShaper ();

	// Per-block setting from the normalised Volume.
	void prepare (float volume);
	// Integrator and differentiator gains follow the sample rate; they multiply to 1.
	void setRateGains (float integratorGain, float differentiatorGain);

	struct Output
	{
		float left;
		float right;
		float leftBeforeVolume;  // feeds the output meter
	};

	// One host-rate sample of both channels: decimator outputs zL, zR and the fade gain F.
	Output step (double zL, double zR, float fade)
	{
		beginSample (_mm_set_pd (zR, zL));
		continueSample (fade);
		shapeRight ();
		return finishSample (fade);
	}

	// The same sample step in four parts of one sine each, for callers that interleave them
	// with other work. z: decimator outputs (left, right).
	// Saturator arguments of both channels, then the left saturator sine.
	K39_ALWAYS_INLINE void beginSample (__m128d z)
	{
		v = _mm_add_ps (_mm_set1_ps (1.0f), _mm_mul_ps (_mm_set1_ps (0.4f), k));
		const __m128 zs = _mm_cvtpd_ps (_mm_mul_pd (z, _mm_set1_pd (1.125115990638733)));
		sineArgument = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (_mm_mul_ps (v, zs)), _mm_set1_pd (kHalfPi)));
		leftSine = cr::sin (_mm_cvtss_f32 (sineArgument));
	}

	// The right saturator sine, the high-pass and the integrators, the shaping arguments and
	// the left shaping sine.
	K39_ALWAYS_INLINE void continueSample (float fade)
	{
		const float rightSine = cr::sin (rightLane (sineArgument));
		const __m128 x = _mm_div_ps (_mm_unpacklo_ps (_mm_set_ss (leftSine), _mm_set_ss (rightSine)), v);

		const __m128 sum = _mm_sub_ps (
		    _mm_sub_ps (_mm_add_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (b0), x), _mm_mul_ps (_mm_set1_ps (b1), x1)),
		                            _mm_mul_ps (_mm_set1_ps (b2), x2)),
		                _mm_mul_ps (_mm_set1_ps (a1), y1)),
		    _mm_mul_ps (_mm_set1_ps (a2), y2));
		const __m128 h = _mm_mul_ps (sum, _mm_set1_ps (invA0));
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = h;

		integrator = _mm_sub_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (intGain), h), integrator),
		                         _mm_mul_ps (integrator, _mm_set1_ps (0.0001f)));

		m = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (fade), _mm_setr_ps (kLeft.offset, kRight.offset, 0.0f, 0.0f)),
		                _mm_mul_ps (integrator, _mm_setr_ps (kLeft.scale, kRight.scale, 0.0f, 0.0f)));
		sineArgument = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (m), _mm_set1_pd (kHalfPi)));
		leftSine = cr::sin (_mm_cvtss_f32 (sineArgument));
	}

	// The right shaping sine.
	K39_ALWAYS_INLINE void shapeRight () { rightShapingSine = cr::sin (rightLane (sineArgument)); }

	// Saturation depths for the next sample, the differentiators and the output volume.
	K39_ALWAYS_INLINE Output finishSample (float fade)
	{
		const __m128 t = _mm_unpacklo_ps (_mm_set_ss (leftSine), _mm_set_ss (rightShapingSine));
		// min (|m|, 1), then max (., 0.125), with the comparisons' own answers for NaN.
		__m128 level = _mm_and_ps (m, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)));
		level = _mm_min_ps (level, _mm_set1_ps (1.0f));
		level = _mm_max_ps (level, _mm_set1_ps (0.125f));
		k = _mm_mul_ps (_mm_sub_ps (level, _mm_set1_ps (0.125f)), _mm_set1_ps (1.1428572f));

		const __m128 T = _mm_mul_ps (t, _mm_setr_ps (kLeft.derivativeGain, kRight.derivativeGain, 0.0f, 0.0f));
		const __m128 pre = _mm_mul_ps (_mm_set1_ps (fade), _mm_mul_ps (_mm_sub_ps (T, tPrev), _mm_set1_ps (diffGain)));
		tPrev = T;

		zv = zv * 0.99f + volumeStep;
		const float preL = _mm_cvtss_f32 (pre);
		return {zv * preL, rightLane (pre) * zv, preL};
	}

	float integratorGain () const { return intGain; }
	float differentiatorGain () const { return diffGain; }
	float volumeIncrement () const { return volumeStep; }

	static constexpr double kHalfPi = 1.57079632679489661923;

private:
	struct ChannelConstants
	{
		float offset;
		float scale;
		float derivativeGain;
	};
	// The channels differ slightly so that a mono source does not come out exactly centred.
	static constexpr ChannelConstants kLeft{0.03f, 0.003f, 333.33334f};
	static constexpr ChannelConstants kRight{0.029f, 0.002f, 499.99997f};

	K39_ALWAYS_INLINE static float rightLane (__m128 x)
	{
		return _mm_cvtss_f32 (_mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
	}

	// High-pass coefficients, fixed at construction.
	float b0, b1, b2, invA0, a1, a2;
	float intGain = 1.0f;
	float diffGain = 1.0f;
	float volumeStep = 0.0f;
	float zv = 0.0f;  // smoothed volume factor

	// Channel state, one lane each.
	__m128 k = _mm_setzero_ps ();  // saturation depth from the previous shaping level
	__m128 x1 = _mm_setzero_ps (), x2 = _mm_setzero_ps (), y1 = _mm_setzero_ps (), y2 = _mm_setzero_ps ();
	__m128 integrator = _mm_setzero_ps ();
	__m128 tPrev = _mm_setzero_ps ();

	// Values handed from one part of a sample step to the next.
	__m128 v = _mm_setzero_ps ();             // saturator divisors
	__m128 m = _mm_setzero_ps ();             // shaping positions
	__m128 sineArgument = _mm_setzero_ps ();  // of the pair of sines being taken
	float leftSine = 0.0f;
	float rightShapingSine = 0.0f;
};

}  // namespace k39::dsp
