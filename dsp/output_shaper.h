// The host-rate output section: sine saturator, 10 Hz high-pass, integrate-shape-differentiate
// section and the smoothed output volume, for both channels.
#pragma once

#include "dsp/always_inline.h"

#include <cmath>

namespace k39::dsp {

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
		float leftBeforeVolume; // feeds the output meter
	};

	// One host-rate sample of both channels: decimator outputs zL, zR and the fade gain F.
	Output step (double zL, double zR, float fade)
	{
		const float preL = leftStep (zL, fade);
		const float preR = rightStep (zR, fade);
		return applyVolume (preL, preR);
	}

	// The parts of a sample step, for callers that spread them out: each channel's shaping
	// (independent of the other), then the volume for both.
	K39_ALWAYS_INLINE float leftStep (double z, float fade) { return left.step (z, fade, kLeft, *this); }
	K39_ALWAYS_INLINE float rightStep (double z, float fade) { return right.step (z, fade, kRight, *this); }
	// Each channel's shaping in two halves, around its two sines: saturator, high-pass and
	// integrator first, then the shaping sine and the differentiator.
	K39_ALWAYS_INLINE void leftSaturate (double z) { left.saturate (z, *this); }
	K39_ALWAYS_INLINE float leftShape (float fade) { return left.shape (fade, kLeft, *this); }
	K39_ALWAYS_INLINE void rightSaturate (double z) { right.saturate (z, *this); }
	K39_ALWAYS_INLINE float rightShape (float fade) { return right.shape (fade, kRight, *this); }
	K39_ALWAYS_INLINE Output applyVolume (float preL, float preR)
	{
		zv = zv * 0.99f + volumeStep;
		return {zv * preL, preR * zv, preL};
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
	static constexpr ChannelConstants kLeft {0.03f, 0.003f, 333.33334f};
	static constexpr ChannelConstants kRight {0.029f, 0.002f, 499.99997f};

	struct Channel
	{
		float k = 0.0f; // saturation depth from the previous shaping level
		float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
		float integrator = 0.0f;
		float tPrev = 0.0f;

		K39_ALWAYS_INLINE float step (double z, float fade, const ChannelConstants& cc, const OutputShaper& s)
		{
			saturate (z, s);
			return shape (fade, cc, s);
		}

		K39_ALWAYS_INLINE void saturate (double z, const OutputShaper& s)
		{
			const float v = 1.0f + 0.4f * k;
			const float zs = static_cast<float> (z * 1.125115990638733);
			const float sine = std::sin (static_cast<float> (static_cast<double> (v * zs) * kHalfPi));
			const float x = sine / v;

			const float h = (s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2) * s.invA0;
			x2 = x1;
			x1 = x;
			y2 = y1;
			y1 = h;

			integrator = s.intGain * h + integrator - integrator * 0.0001f;
		}

		K39_ALWAYS_INLINE float shape (float fade, const ChannelConstants& cc, const OutputShaper& s)
		{
			const float m = fade * cc.offset + integrator * cc.scale;
			const float t = std::sin (static_cast<float> (static_cast<double> (m) * kHalfPi));
			float level = std::fabs (m);
			level = level < 1.0f ? level : 1.0f;
			level = level >= 0.125f ? level : 0.125f;
			k = (level - 0.125f) * 1.1428572f;

			const float T = t * cc.derivativeGain;
			const float pre = fade * ((T - tPrev) * s.diffGain);
			tPrev = T;
			return pre;
		}
	};

	// High-pass coefficients, fixed at construction.
	float b0, b1, b2, invA0, a1, a2;
	float intGain = 1.0f;
	float diffGain = 1.0f;
	float volumeStep = 0.0f;
	float zv = 0.0f; // smoothed volume factor
	Channel left, right;
};

} // namespace k39::dsp
