// Latency of the serial chain and of its parts, one oversampled step at a time. Each benchmark
// makes every step wait for the one before (as the chain does) by feeding its result back
// through a "link" x = input + result * 0, which leaves the input's value and adds one
// multiplication and one addition of latency; the link alone is measured too, so that it can
// be subtracted and the figures turned into cycles (the link is two 3-cycle operations on
// current x86-64 cores).
#include "bench_support.h"

#include "dsp/crmath.h"
#include "dsp/denormal_guard.h"
#include "dsp/drive_stages.h"
#include "dsp/gain_computer.h"

#include <benchmark/benchmark.h>

namespace k39::bench {
namespace {

constexpr size_t kSteps = 4096;

// Inputs the chain sees: the interpolated noise, scaled as the kernel scales it.
const std::vector<float>& driveInputs ()
{
	static const std::vector<float> s = [] {
		const std::vector<float> l = noise (kSteps / 4, 1);
		const dsp::FilterCoefficients c = coefficients ();
		dsp::QuarterBandFilter interpolator;
		std::vector<float> out (kSteps);
		for (size_t i = 0; i < kSteps; ++i)
		{
			const double guard = (i & 1) ? 1e-23 : -1e-23;
			out[i] =
			    static_cast<float> (interpolator.step (i % 4 == 0 ? l[i / 4] : 0.0, guard, c) * 3.4084630012512207);
		}
		return out;
	}();
	return s;
}

// Runs link (x, i) -> result over the inputs, each step waiting for the previous result.
template <typename Step>
void chained (benchmark::State& state, const std::vector<float>& inputs, Step step)
{
	const dsp::DenormalGuard flush;
	float carried = 0.0f;
	for (auto _ : state)
	{
		for (size_t i = 0; i < inputs.size (); ++i)
			carried = step (inputs[i] + carried * 0.0f, i);
		benchmark::DoNotOptimize (carried);
	}
	state.counters["per_step"] =
	    benchmark::Counter (static_cast<double> (inputs.size ()),
	                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

dsp::GainComputer preparedGainComputer ()
{
	dsp::GainComputer gc;
	gc.prepare (0.7f, 0.4f, 1, static_cast<float> (kRate));
	return gc;
}

void link (benchmark::State& state)
{
	chained (state, driveInputs (), [] (float x, size_t) { return x; });
}
BENCHMARK (link);

// The whole chain step: gain computer, drive input, both stages, back to the detector (no
// link: the stage output is the next detector input, as in the kernel at the default drive).
void chainStep (benchmark::State& state)
{
	const auto dsp = settledState (noise (48000, 1), noise (48000, 2));
	dsp::GainComputer gc = preparedGainComputer ();
	dsp::DriveStages stages;
	const dsp::CurveTables& tables = dsp->curveTables ();
	const std::vector<float>& s = driveInputs ();
	const dsp::DenormalGuard flush;
	float detector = 0.0f;
	for (auto _ : state)
	{
		for (size_t i = 0; i < s.size (); ++i)
			detector = stages.step (s[i] * gc.step (detector), 1e-23, tables);
		benchmark::DoNotOptimize (detector);
	}
	state.counters["per_step"] = benchmark::Counter (
	    static_cast<double> (s.size ()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (chainStep);

// The gain computer alone: detector input to gain.
void gainComputerStep (benchmark::State& state)
{
	dsp::GainComputer gc = preparedGainComputer ();
	std::vector<float> detector (kSteps);
	const std::vector<float>& s = driveInputs ();
	for (size_t i = 0; i < kSteps; ++i)
		detector[i] = s[i] * 0.3f;
	chained (state, detector, [&] (float x, size_t) { return gc.step (x); });
}
BENCHMARK (gainComputerStep);

// The gain law alone: control value to gain, through the phase, the cosine and the division.
void gainLaw (benchmark::State& state)
{
	std::vector<float> control (kSteps);
	for (size_t i = 0; i < kSteps; ++i)
		control[i] = static_cast<float> (i % 1000) * 0.001f;
	const dsp::RatioRow& row = dsp::RatioRow::forRow (1);
	chained (state, control, [&] (float ctrl, size_t) {
		const float phi = static_cast<float> ((static_cast<double> (ctrl) + 1.0) * dsp::GainComputer::kPi);
		return 37000.0f / (row.offset + row.depth * dsp::cr::cos (phi));
	});
}
BENCHMARK (gainLaw);

// The correctly rounded cosine alone, on the gain law's phases.
void cosine (benchmark::State& state)
{
	std::vector<float> phase (kSteps);
	for (size_t i = 0; i < kSteps; ++i)
		phase[i] = static_cast<float> (dsp::GainComputer::kPi * (1.0 + static_cast<double> (i % 1000) * 0.001));
	chained (state, phase, [] (float phi, size_t) { return dsp::cr::cos (phi); });
}
BENCHMARK (cosine);

// Both drive stages alone: drive input to stage output.
void driveStages (benchmark::State& state)
{
	const auto dsp = settledState (noise (48000, 1), noise (48000, 2));
	dsp::DriveStages stages;
	const dsp::CurveTables& tables = dsp->curveTables ();
	chained (state, driveInputs (), [&] (float u, size_t) { return stages.step (u, 1e-23, tables); });
}
BENCHMARK (driveStages);

// One lookup in its usual case (u below the curves' range, w moving across them).
void lookup (benchmark::State& state)
{
	std::vector<float> w (kSteps);
	for (size_t i = 0; i < kSteps; ++i)
		w[i] = static_cast<float> (i % 1000) * 0.0029f;
	const dsp::CurveTables& tables = dsp::CurveTables::builtIn ();
	chained (state, w, [&] (float x, size_t) { return tables.lookupCurvePair (dsp::kStage2Pair, -1.0f, x).a; });
}
BENCHMARK (lookup);

}  // namespace
}  // namespace k39::bench
