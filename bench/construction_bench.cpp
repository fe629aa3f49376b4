// Table construction: the first instance of a process evaluates every curve; later ones copy.
#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace k39::bench {
namespace {

// What the first instance pays: every curve evaluated from its polynomial.
void firstConstruction (benchmark::State& state)
{
	auto target = std::make_unique<dsp::CurveTables> ();
	for (auto _ : state)
	{
		dsp::CurveTables::build (*target);
		benchmark::ClobberMemory ();
	}
	state.counters["process_first_s"] = dsp::CurveTables::sharedBuildSeconds ();
}
BENCHMARK (firstConstruction)->Unit (benchmark::kMillisecond)->Iterations (3);

// Every later instance: a whole DspState, with its own copy of the tables.
void laterConstruction (benchmark::State& state)
{
	auto warm = std::make_unique<dsp::DspState> ();
	for (auto _ : state)
	{
		auto instance = std::make_unique<dsp::DspState> ();
		benchmark::DoNotOptimize (instance.get ());
	}
}
BENCHMARK (laterConstruction)->Unit (benchmark::kMillisecond);

}  // namespace
}  // namespace k39::bench
