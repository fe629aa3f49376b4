// Instance construction: the curve tables are constant data of the module, so creating the
// signal-processing state of an instance builds nothing; the table build is what the build
// machine pays once, shown for comparison.
#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace k39::bench {
namespace {

// What generating the tables costs (now done once, by the build).
void tableConstruction (benchmark::State& state)
{
	auto target = std::make_unique<dsp::CurveTables> ();
	for (auto _ : state)
	{
		dsp::CurveTables::build (*target);
		benchmark::ClobberMemory ();
	}
}
BENCHMARK (tableConstruction)->Unit (benchmark::kMillisecond)->Iterations (3);

// A whole DspState, as the processor's constructor makes it.
void instanceConstruction (benchmark::State& state)
{
	for (auto _ : state)
	{
		auto instance = std::make_unique<dsp::DspState> ();
		benchmark::DoNotOptimize (instance.get ());
	}
}
BENCHMARK (instanceConstruction)->Unit (benchmark::kMicrosecond);

}  // namespace
}  // namespace k39::bench
