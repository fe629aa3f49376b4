#include "dsp/kernel.h"

#include "dsp/denormal_guard.h"

#include <cmath>

namespace k39::dsp {

namespace {

// The host may send NaN or infinity; the filters and stages never forget, so one such sample
// would spoil everything after it.
inline float finiteOrZero (float x) { return std::isfinite (x) ? x : 0.0f; }

struct BlockSettings
{
	float drive;
	float invDrive;
	float inputGain;
	float mix;
	float dryShare;
};

} // namespace

template <typename Sample>
KernelResult runKernel (DspState& s, const Sample* const* inputs, Sample* const* outputs,
                        int32_t numChannels, int32_t numSamples)
{
	const DenormalGuard flush;
	s.exchange.acquire (s.coefficients);

	const BlockParameters& p = s.params;
	BlockSettings b;
	b.drive = (1.0f - std::sqrt (p.headroom)) * 50.0f + 1.0f;
	b.invDrive = 1.0f / b.drive;
	b.inputGain = std::pow (10.0f, 2.4f * p.gain - 1.2f);
	b.mix = p.mix;
	b.dryShare = (1.0f - p.mix) * 0.25f;
	s.gc.prepare (p.attack, p.release, p.ratio, s.fs);
	s.shaper.prepare (p.volume);

	if (numSamples <= 0 || numChannels <= 0 || inputs == nullptr || outputs == nullptr)
		return {0.0f, 0.0f, 0.0f};

	const bool stereo = numChannels >= 2;
	const Sample* const inL = inputs[0];
	const Sample* const inR = stereo ? inputs[1] : inputs[0];
	Sample* const outL = outputs[0];
	Sample* const outR = stereo ? outputs[1] : outputs[0];

	const FilterCoefficients& c = s.coefficients;
	DspState::Scratch& w = s.scratch;
	float maxIn = 0.0f, maxOut = 0.0f, minGain = 1.0f;

	for (int32_t start = 0; start < numSamples; start += DspState::kChunk)
	{
		const int32_t count = numSamples - start < DspState::kChunk ? numSamples - start : DspState::kChunk;

		// Interpolation: reads every input of the chunk before any output is written.
		for (int32_t n = 0; n < count; ++n)
		{
			const float xL = finiteOrZero (static_cast<float> (inL[start + n]));
			const float xR = stereo ? finiteOrZero (static_cast<float> (inR[start + n])) : xL;
			w.leftInput[n] = xL;
			for (int j = 0; j < 4; ++j)
			{
				s.guard = -s.guard;
				const double oL = s.leftInterpolator.step (j == 0 ? static_cast<double> (xL) : 0.0, s.guard, c);
				const double oR = s.rightInterpolator.step (j == 0 ? static_cast<double> (xR) : 0.0, s.guard, c);
				w.sL[4 * n + j] = static_cast<float> (oL * 3.4084630012512207);
				w.sR[4 * n + j] = static_cast<float> (oR * 3.4084630012512207);
			}
		}

		// The serial chain: each gain-computer step listens to the previous left stage output.
		for (int32_t n = 0; n < count; ++n)
		{
			float g = 1.0f;
			for (int j = 0; j < 4; ++j)
			{
				const int i = 4 * n + j;
				g = s.gc.step (s.detectorInput);
				const float sL = w.sL[i];
				const float sR = w.sR[i];
				const float fg = s.fade.gain () * b.inputGain;
				const float uL = ((fg * sL) * g) * b.drive;
				const float uR = ((fg * sR) * g) * b.drive;
				s.fade.advance ();
				float yL, yR;
				if (stereo)
				{
					yL = s.leftStages.step (uL, s.guard, s.tables);
					yR = s.rightStages.step (uR, s.guard, s.tables);
				}
				else
				{
					const float g1 = s.leftStages.stage1 (uL, s.tables);
					yL = s.leftStages.stage2 (g1, s.guard, s.tables);
					s.rightStages.stage1 (uL, s.tables);
					yR = s.rightStages.stage2 (g1, s.guard, s.tables);
				}
				s.detectorInput = yL * b.invDrive;
				w.mL[i] = b.mix * (yL * b.invDrive) + sL * b.dryShare;
				w.mR[i] = b.mix * (yR * b.invDrive) + sR * b.dryShare;
			}
			w.fadeAfter[n] = s.fade.gain ();
			w.lastGain[n] = g;
		}

		// Decimation, output shaper and meters.
		for (int32_t n = 0; n < count; ++n)
		{
			double zL = 0.0, zR = 0.0;
			for (int j = 0; j < 4; ++j)
			{
				zL = s.leftDecimator.step (static_cast<double> (w.mL[4 * n + j]), s.guard, c);
				zR = s.rightDecimator.step (static_cast<double> (w.mR[4 * n + j]), s.guard, c);
			}
			const OutputShaper::Output o = s.shaper.step (zL, zR, w.fadeAfter[n]);
			outL[start + n] = static_cast<Sample> (o.left);
			outR[start + n] = static_cast<Sample> (o.right);

			s.inLevel = std::fabs (w.leftInput[n]) * 0.00016999245f + s.inLevel * 0.99983f;
			s.outLevel = std::fabs (o.leftBeforeVolume) * 0.00016999245f + s.outLevel * 0.99983f;
			maxIn = maxIn > s.inLevel ? maxIn : s.inLevel;
			maxOut = maxOut > s.outLevel ? maxOut : s.outLevel;
			minGain = minGain < w.lastGain[n] ? minGain : w.lastGain[n];
		}
	}

	float floored = minGain > 0.0001f ? minGain : 0.0001f;
	floored = floored < 1.0f ? floored : 1.0f;
	const float decibels = std::log10 (floored) * (-20.0f);
	return {maxIn, maxOut, static_cast<float> (static_cast<double> (decibels) * 0.05)};
}

KernelResult processKernel32 (DspState& state, const float* const* inputs, float* const* outputs,
                              int32_t numChannels, int32_t numSamples)
{
	return runKernel<float> (state, inputs, outputs, numChannels, numSamples);
}

KernelResult processKernel64 (DspState& state, const double* const* inputs, double* const* outputs,
                              int32_t numChannels, int32_t numSamples)
{
	return runKernel<double> (state, inputs, outputs, numChannels, numSamples);
}

} // namespace k39::dsp
