// The correctly rounded functions against the C library calls they replace, on arguments from
// the ranges the sound path feeds them. "independent": calls whose arguments do not depend on
// each other (throughput); "chained": each argument depends on the previous result (latency).
#include "dsp/crmath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace k39::bench {
namespace {

constexpr size_t kArguments = 4096;

std::vector<float> uniform (float lo, float hi)
{
	std::mt19937 gen (7);
	std::uniform_real_distribution<float> dist (lo, hi);
	std::vector<float> v (kArguments);
	for (float& x : v)
		x = dist (gen);
	return v;
}

// The saturator's and shaper's sine arguments stay within a few units for real signals; the
// gain law's cosine sees [pi, 2pi]; Gain and Volume give exponents in [-1.2, 1.2]; the meter's
// logarithm [0.0862, 1]; the curve terms x in [-1, 1] with k up to 20.
template <typename F>
void independent (benchmark::State& state, float lo, float hi, F f)
{
	const std::vector<float> args = uniform (lo, hi);
	for (auto _ : state)
	{
		float sum = 0.0f;
		for (float x : args)
			sum += f (x);
		benchmark::DoNotOptimize (sum);
	}
	state.SetItemsProcessed (static_cast<int64_t> (state.iterations () * kArguments));
}

template <typename F>
void chained (benchmark::State& state, float lo, float hi, F f)
{
	const std::vector<float> args = uniform (lo, hi);
	for (auto _ : state)
	{
		float previous = 0.0f;
		for (float x : args)
			previous = f (x + previous * 1e-9f);
		benchmark::DoNotOptimize (previous);
	}
	state.SetItemsProcessed (static_cast<int64_t> (state.iterations () * kArguments));
}

float libSin (float x) { return std::sin (x); }
float libCos (float x) { return std::cos (x); }
float libExp10 (float y) { return std::pow (10.0f, y); }
float libLog10 (float x) { return std::log10 (x); }
float crSin (float x) { return dsp::cr::sin (x); }
float crCos (float x) { return dsp::cr::cos (x); }
float crExp10 (float y) { return dsp::cr::exp10 (y); }
float crLog10 (float x) { return dsp::cr::log10 (x); }

BENCHMARK_CAPTURE (independent, sinf_shaper, -3.0f, 3.0f, libSin);
BENCHMARK_CAPTURE (independent, cr_sin_shaper, -3.0f, 3.0f, crSin);
BENCHMARK_CAPTURE (chained, sinf_shaper, -3.0f, 3.0f, libSin);
BENCHMARK_CAPTURE (chained, cr_sin_shaper, -3.0f, 3.0f, crSin);
BENCHMARK_CAPTURE (independent, cosf_gain_law, 3.1415927f, 6.2831853f, libCos);
BENCHMARK_CAPTURE (independent, cr_cos_gain_law, 3.1415927f, 6.2831853f, crCos);
BENCHMARK_CAPTURE (chained, cosf_gain_law, 3.1415927f, 6.2831853f, libCos);
BENCHMARK_CAPTURE (chained, cr_cos_gain_law, 3.1415927f, 6.2831853f, crCos);
BENCHMARK_CAPTURE (independent, powf_10, -1.2f, 1.2f, libExp10);
BENCHMARK_CAPTURE (independent, cr_exp10, -1.2f, 1.2f, crExp10);
BENCHMARK_CAPTURE (independent, log10f_meter, 0.0862f, 1.0f, libLog10);
BENCHMARK_CAPTURE (independent, cr_log10_meter, 0.0862f, 1.0f, crLog10);

// The curve terms as the table construction takes them: all 21 powers of one abscissa.
void powersPerAbscissa (benchmark::State& state, bool library)
{
	const std::vector<float> args = uniform (-1.0f, 1.0f);
	for (auto _ : state)
	{
		float sum = 0.0f;
		for (float x : args)
		{
			float p[21];
			if (library)
				for (int k = 0; k < 21; ++k)
					p[k] = std::pow (x, static_cast<float> (k));
			else
				dsp::cr::powersOf (x, 21, p);
			for (float v : p)
				sum += v;
		}
		benchmark::DoNotOptimize (sum);
	}
	state.SetItemsProcessed (static_cast<int64_t> (state.iterations () * kArguments * 21));
}
BENCHMARK_CAPTURE (powersPerAbscissa, powf_k, true);
BENCHMARK_CAPTURE (powersPerAbscissa, cr_powersOf, false);

}  // namespace
}  // namespace k39::bench
