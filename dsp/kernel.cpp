#include "dsp/kernel.h"

#include "dsp/denormal_guard.h"

#include <cmath>

namespace k39::dsp {

namespace {

// The host may send NaN or infinity; the filters and stages never forget, so one such sample
// would spoil everything after it.
inline float finiteOrZero (float x) { return std::isfinite (x) ? x : 0.0f; }

constexpr double kInterpolatedScale = 3.4084630012512207;

struct BlockSettings
{
	float drive;
	float invDrive;
	float inputGain;
	float mix;
	float dryShare;
};

struct Meters
{
	float maxIn = 0.0f;
	float maxOut = 0.0f;
	float minGain = 1.0f;
};

// What one input sample leaves for the stages after it in the pipeline.
struct SampleSlot
{
	float xL = 0.0f;                 // left input, for the input meter
	float sL[4] = {}, sR[4] = {};    // scaled interpolator outputs, one per oversampled step
	float mL[4] = {}, mR[4] = {};    // mixed values for the decimators
	float fade = 0.0f;               // fade gain after the sample's four steps
	float lastGain = 1.0f;           // gain of the fourth step
};

} // namespace

namespace kernel_detail {

// The gain computer and the left drive stages form a chain in which every step waits for the
// one before; it sets the pace. Everything else is independent of it from step to step, so the
// kernel is software-pipelined: while the chain runs the steps of sample n, the same loop
// interpolates sample n + 1 and decimates and shapes sample n - 1, and the processor overlaps
// that work with the chain's waiting. The arithmetic of every stage is unchanged, and so is
// every output bit; only the order in which independent stages are visited differs.
template <typename Sample, bool Stereo>
class Pipeline
{
public:
	// Works on copies of the state: the compiler then knows that no output store touches it
	// and keeps the chain's values in registers instead of going through memory.
	Pipeline (DspState& state, const BlockSettings& b, const Sample* inL, const Sample* inR, Sample* outL, Sample* outR)
	    : home (state), b (b), c (state.coefficients), tables (state.tables), inL (inL), inR (inR), outL (outL),
	      outR (outR), guardOdd (-state.guard), guardEven (state.guard), s (state.work)
	{
	}
	~Pipeline () { home.work = s; }

	void run (int32_t numSamples, Meters& meters)
	{
		SampleSlot slots[3];
		SampleSlot* previous = &slots[0];
		SampleSlot* current = &slots[1];
		SampleSlot* next = &slots[2];

		read (0, *current);
		for (int j = 0; j < 4; ++j)
			interpolate (j, *current, *current);
		for (int32_t n = 0; n < numSamples; ++n)
		{
			const bool hasNext = n + 1 < numSamples;
			const bool hasPrevious = n > 0;
			if (hasNext)
				read (n + 1, *next);
			for (int j = 0; j < 4; ++j)
			{
				chainStep (j, *current);
				if (hasNext)
					interpolate (j, *next, *next);
				if (hasPrevious)
					decimate (j, *previous);
			}
			current->fade = s.fade.gain ();
			if (hasPrevious)
				finish (n - 1, *previous, meters);
			SampleSlot* const done = previous;
			previous = current;
			current = next;
			next = done;
		}
		for (int j = 0; j < 4; ++j)
			decimate (j, *previous);
		finish (numSamples - 1, *previous, meters);
	}

private:
	void read (int32_t n, SampleSlot& slot)
	{
		slot.xL = finiteOrZero (static_cast<float> (inL[n]));
		inputR = Stereo ? finiteOrZero (static_cast<float> (inR[n])) : slot.xL;
	}

	// Interpolator step j of one input sample. The guard flips before every step, so it is
	// negative on the first and third steps and back to its resting value after the fourth.
	void interpolate (int j, const SampleSlot& in, SampleSlot& out)
	{
		const double guard = (j & 1) ? guardEven : guardOdd;
		const double xL = j == 0 ? static_cast<double> (in.xL) : 0.0;
		const double xR = j == 0 ? static_cast<double> (inputR) : 0.0;
		const double oL = s.leftInterpolator.step (xL, guard, c);
		const double oR = s.rightInterpolator.step (xR, guard, c);
		out.sL[j] = static_cast<float> (oL * kInterpolatedScale);
		out.sR[j] = static_cast<float> (oR * kInterpolatedScale);
	}

	void chainStep (int j, SampleSlot& slot)
	{
		const float g = s.gc.step (s.detectorInput);
		const float sL = slot.sL[j];
		const float sR = slot.sR[j];
		const float fg = s.fade.gain () * b.inputGain;
		const float uL = ((fg * sL) * g) * b.drive;
		const float uR = ((fg * sR) * g) * b.drive;
		s.fade.advance ();
		float yL, yR;
		if (Stereo)
		{
			yL = s.leftStages.step (uL, guardEven, tables);
			yR = s.rightStages.step (uR, guardEven, tables);
		}
		else
		{
			// One channel: the right stage 1 still runs on the left input; its stage 2 takes
			// the left stage-1 level.
			const float g1 = s.leftStages.stage1 (uL, tables);
			yL = s.leftStages.stage2 (g1, guardEven, tables);
			s.rightStages.stage1 (uL, tables);
			yR = s.rightStages.stage2 (g1, guardEven, tables);
		}
		s.detectorInput = yL * b.invDrive;
		slot.mL[j] = b.mix * (yL * b.invDrive) + sL * b.dryShare;
		slot.mR[j] = b.mix * (yR * b.invDrive) + sR * b.dryShare;
		slot.lastGain = g;
	}

	void decimate (int j, SampleSlot& slot)
	{
		zL = s.leftDecimator.step (static_cast<double> (slot.mL[j]), guardEven, c);
		zR = s.rightDecimator.step (static_cast<double> (slot.mR[j]), guardEven, c);
	}

	// Output shaper, output and meters of a sample whose fourth decimator step has run.
	void finish (int32_t n, const SampleSlot& slot, Meters& m)
	{
		const OutputShaper::Output o = s.shaper.step (zL, zR, slot.fade);
		outL[n] = static_cast<Sample> (o.left);
		outR[n] = static_cast<Sample> (o.right); // with one channel this overwrites the left result

		s.inLevel = std::fabs (slot.xL) * 0.00016999245f + s.inLevel * 0.99983f;
		s.outLevel = std::fabs (o.leftBeforeVolume) * 0.00016999245f + s.outLevel * 0.99983f;
		m.maxIn = m.maxIn > s.inLevel ? m.maxIn : s.inLevel;
		m.maxOut = m.maxOut > s.outLevel ? m.maxOut : s.outLevel;
		m.minGain = m.minGain < slot.lastGain ? m.minGain : slot.lastGain;
	}

	DspState& home;
	const BlockSettings b;
	const FilterCoefficients c;
	const CurveTables& tables;
	const Sample* const inL;
	const Sample* const inR;
	Sample* const outL;
	Sample* const outR;
	const double guardOdd, guardEven;
	DspState::Work s;
	float inputR = 0.0f; // right input of the sample being read ahead
	double zL = 0.0, zR = 0.0;
};

} // namespace kernel_detail

using kernel_detail::Pipeline;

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
	s.work.gc.prepare (p.attack, p.release, p.ratio, s.fs);
	s.work.shaper.prepare (p.volume);

	if (numSamples <= 0 || numChannels <= 0 || inputs == nullptr || outputs == nullptr)
		return {0.0f, 0.0f, 0.0f};

	Meters m;
	if (numChannels >= 2)
		Pipeline<Sample, true> (s, b, inputs[0], inputs[1], outputs[0], outputs[1]).run (numSamples, m);
	else
		Pipeline<Sample, false> (s, b, inputs[0], inputs[0], outputs[0], outputs[0]).run (numSamples, m);

	float floored = m.minGain > 0.0001f ? m.minGain : 0.0001f;
	floored = floored < 1.0f ? floored : 1.0f;
	const float decibels = std::log10 (floored) * (-20.0f);
	return {m.maxIn, m.maxOut, static_cast<float> (static_cast<double> (decibels) * 0.05)};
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
