// processKernel32/64 and the serial chain alone, as multiples of real time at 48 kHz.
#include "bench_support.h"

#include "dsp/denormal_guard.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace k39::bench {
namespace {

constexpr size_t kSignalLength = 48000;

void reportRealTime (benchmark::State& state, size_t samplesPerIteration)
{
	state.counters["x_realtime"] = benchmark::Counter (static_cast<double> (samplesPerIteration) / kRate,
	                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// Arguments: channels, block length, 1 for noise or 0 for silence.
template <typename Sample>
void kernel (benchmark::State& state)
{
	const int32_t channels = static_cast<int32_t> (state.range (0));
	const int32_t block = static_cast<int32_t> (state.range (1));
	const bool silent = state.range (2) == 0;
	std::vector<float> l = noise (kSignalLength, 1), r = noise (kSignalLength, 2);
	auto dsp = settledState (l, r);
	if (silent)
	{
		std::fill (l.begin (), l.end (), 0.0f);
		std::fill (r.begin (), r.end (), 0.0f);
	}
	std::vector<Sample> inL (l.begin (), l.end ()), inR (r.begin (), r.end ());
	std::vector<Sample> outL (kSignalLength), outR (kSignalLength);
	if (silent)
	{
		// Decay for a few seconds of silence first.
		for (int pass = 0; pass < 5; ++pass)
			for (size_t start = 0; start + 4096 <= kSignalLength; start += 4096)
			{
				const Sample* in[2] = {inL.data () + start, inR.data () + start};
				Sample* out[2] = {outL.data () + start, outR.data () + start};
				if constexpr (sizeof (Sample) == 4)
					dsp::processKernel32 (*dsp, in, out, 2, 4096);
				else
					dsp::processKernel64 (*dsp, in, out, 2, 4096);
			}
	}
	const size_t blocks = kSignalLength / static_cast<size_t> (block);
	size_t next = 0;
	for (auto _ : state)
	{
		const size_t start = (next++ % blocks) * static_cast<size_t> (block);
		const Sample* in[2] = {inL.data () + start, inR.data () + start};
		Sample* out[2] = {outL.data () + start, outR.data () + start};
		dsp::KernelResult result;
		if constexpr (sizeof (Sample) == 4)
			result = dsp::processKernel32 (*dsp, in, out, channels, block);
		else
			result = dsp::processKernel64 (*dsp, in, out, channels, block);
		benchmark::DoNotOptimize (result);
		benchmark::ClobberMemory ();
	}
	reportRealTime (state, static_cast<size_t> (block));
}

void kernelArguments (benchmark::internal::Benchmark* b)
{
	b->ArgNames ({"channels", "block", "noise"});
	for (int channels : {2, 1})
		for (int block : {32, 512, 4096})
			for (int signal : {1, 0})
				b->Args ({channels, block, signal});
}

BENCHMARK_TEMPLATE (kernel, float)->Name ("processKernel32")->Apply (kernelArguments);
BENCHMARK_TEMPLATE (kernel, double)->Name ("processKernel64")->Apply (kernelArguments);

// What every block costs before its first sample: a call with no samples derives the block's
// settings and returns.
void perBlockSettings (benchmark::State& state)
{
	const std::vector<float> l = noise (kSignalLength, 1), r = noise (kSignalLength, 2);
	auto dsp = settledState (l, r);
	float outL[1], outR[1];
	const float* in[2] = {l.data (), r.data ()};
	float* out[2] = {outL, outR};
	for (auto _ : state)
		benchmark::DoNotOptimize (dsp::processKernel32 (*dsp, in, out, 2, 0));
}
BENCHMARK (perBlockSettings);

// Many instances on one core, round-robin, as a host's single audio thread runs them: every
// instance processes one stereo block in turn. Reported per instance, so that it can be set
// against one instance alone (the first argument 1).
void manyInstances (benchmark::State& state)
{
	const int instances = static_cast<int> (state.range (0));
	const int32_t block = static_cast<int32_t> (state.range (1));
	const std::vector<float> l = noise (kSignalLength, 1), r = noise (kSignalLength, 2);
	std::vector<std::unique_ptr<dsp::DspState>> states;
	for (int i = 0; i < instances; ++i)
		states.push_back (settledState (l, r));
	std::vector<float> outL (kSignalLength), outR (kSignalLength);
	const size_t blocks = kSignalLength / static_cast<size_t> (block);
	size_t next = 0;
	for (auto _ : state)
	{
		const size_t start = (next++ % blocks) * static_cast<size_t> (block);
		const float* in[2] = {l.data () + start, r.data () + start};
		float* out[2] = {outL.data () + start, outR.data () + start};
		for (auto& instance : states)
			benchmark::DoNotOptimize (dsp::processKernel32 (*instance, in, out, 2, block));
		benchmark::ClobberMemory ();
	}
	// x_realtime is what one instance would reach at this cost per instance.
	reportRealTime (state, static_cast<size_t> (block) * static_cast<size_t> (instances));
	state.counters["per_instance_block"] = benchmark::Counter (
	    static_cast<double> (instances), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (manyInstances)->ArgNames ({"instances", "block"})->ArgsProduct ({{1, 8, 32}, {32, 512}});

// The floor of the path's cost: per input sample four gain-computer steps, each followed by
// the left channel's two stages, each step feeding the next step's detector. Nothing else.
void serialChain (benchmark::State& state)
{
	const std::vector<float> l = noise (kSignalLength, 1), r = noise (kSignalLength, 2);
	auto settled = settledState (l, r);
	const dsp::CurveTables& tables = settled->curveTables ();
	dsp::GainComputer gc;
	gc.prepare (0.7f, 0.4f, 0.04f, static_cast<float> (kRate));
	dsp::DriveStages stages;
	const float drive = 1.0f, invDrive = 1.0f, inputGain = 1.0f, fade = 1.0f;
	// The drive inputs the kernel's chain sees: the interpolated left channel, scaled as the
	// kernel scales it, at the default Gain and Headroom (input gain 1, drive 1).
	const dsp::FilterCoefficients c = coefficients ();
	dsp::QuarterBandFilter interpolator;
	std::vector<float> s (kSignalLength * 4);
	for (size_t i = 0; i < s.size (); ++i)
	{
		const double guard = (i & 1) ? 1e-23 : -1e-23;
		const double o = interpolator.step (i % 4 == 0 ? static_cast<double> (l[i / 4]) : 0.0, guard, c);
		s[i] = static_cast<float> (o * 3.4084630012512207);
	}
	float detector = 0.0f;
	size_t position = 0;
	const size_t block = 512;
	for (auto _ : state)
	{
		const dsp::DenormalGuard flush;  // as the kernel runs it
		const size_t start = position;
		position = (position + block * 4) % s.size ();
		for (size_t i = start; i < start + block * 4; ++i)
		{
			const float g = gc.step (detector);
			const float u = (((fade * inputGain) * s[i]) * g) * drive;
			detector = stages.step (u, 1e-23, tables) * invDrive;
		}
		benchmark::DoNotOptimize (detector);
	}
	reportRealTime (state, block);
}
BENCHMARK (serialChain);

}  // namespace
}  // namespace k39::bench
