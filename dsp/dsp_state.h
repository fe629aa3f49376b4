// All signal-processing state of one processor instance; the curve tables it reads are the
// module's constant data, shared by every instance.
#pragma once

#include "dsp/coefficient_exchange.h"
#include "dsp/curve_tables.h"
#include "dsp/drive_stage_pair.h"
#include "dsp/gain_computer.h"
#include "dsp/output_shaper.h"
#include "dsp/quarter_band_filter_pair.h"
#include "dsp/startup_fade.h"

#include <cstdint>

namespace k39::dsp {

namespace kernel_detail {
template <typename Sample, bool Stereo, typename Shortcuts>
class Pipeline;
}

// Normalised parameter values in [0, 1] and the Ratio row, copied in before every block.
struct BlockParameters
{
	float gain = 0.5f;
	float volume = 0.5f;
	float attack = 0.7f;
	float release = 0.4f;
	int ratioRow = 4;  // row of the Ratio table, 0 to 15
	float headroom = 1.0f;
	float mix = 1.0f;
};

struct KernelResult
{
	float inputLevel;
	float outputLevel;
	float gainReduction;  // decibels of reduction divided by 20
};

class DspState
{
public:
	DspState ();
	DspState (const DspState&) = delete;
	DspState& operator= (const DspState&) = delete;

	// Audio thread, before each kernel call.
	void setParameters (const BlockParameters& values) { params = values; }
	const BlockParameters& parameters () const { return params; }

	// Any thread, any time, without lock or allocation; the kernel takes the set whole at the
	// start of a later block.
	void setCoefficients (const FilterCoefficients& set) { exchange.publish (set); }

	float sampleRate () const { return fs; }
	// Only the integrator and differentiator gains follow the rate; no state is cleared.
	// A rate that is not a positive finite number is ignored.
	void updateSampleRate (float sampleRate);

	// Read access for tests and meters.
	const CurveTables& curveTables () const { return tables; }
	const GainComputer& gainComputer () const { return work.gc; }
	const OutputShaper& outputShaper () const { return work.shaper; }
	const StartupFade& startupFade () const { return work.fade; }
	const FilterCoefficients& activeCoefficients () const { return coefficients; }

private:
	template <typename Sample>
	friend KernelResult runKernel (DspState&, const Sample* const*, Sample* const*, int32_t, int32_t);
	template <typename Sample, bool Stereo, typename Shortcuts>
	friend class kernel_detail::Pipeline;

	const CurveTables& tables = CurveTables::builtIn ();
	FilterCoefficients coefficients{};
	CoefficientExchange exchange;
	// Added to every filter sum to keep the histories away from subnormal values. It flips
	// sign before each of the four interpolator steps of an input sample, so between samples
	// and for the decimators and the stages it always holds this value.
	double guard = 1e-23;

	// Everything the kernel updates sample by sample, kept together so it can work on a copy.
	struct Work
	{
		DriveStagePair stages;  // left in lane 0, right in lane 1
		GainComputer gc;
		float detectorInput = 0.0f;  // left stage output of the previous step, divided by the drive
		QuarterBandFilterPair interpolators, decimators;  // left and right
		OutputShaper shaper;
		StartupFade fade;
		float inLevel = 0.1f;
		float outLevel = 0.1f;
	} work;

	float fs = 44100.0f;
	BlockParameters params;
};

}  // namespace k39::dsp
