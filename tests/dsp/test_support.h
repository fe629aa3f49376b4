// Shared helpers for the sound-path tests.
#pragma once

#include "dsp/dsp_state.h"
#include "dsp/kernel.h"
#include "dsp/designed_coefficients.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace k39::test {

// Samples the output stays exactly silent after construction.
constexpr int32_t kMutedSamples = 47999;

inline dsp::FilterCoefficients committedCoefficients () { return dsp::designedCoefficients (); }

// A DspState is about 7 MB: always on the heap.
inline std::unique_ptr<dsp::DspState> makeState (const dsp::BlockParameters& params = {})
{
	auto state = std::make_unique<dsp::DspState> ();
	state->setCoefficients (committedCoefficients ());
	state->setParameters (params);
	return state;
}

// Two channels of audio, channel-major.
struct Signal
{
	std::vector<float> left, right;

	explicit Signal (size_t n = 0)
	    : left (n)
	    , right (n)
	{}
	size_t size () const { return left.size (); }

	static Signal noise (size_t n, float amplitude, uint32_t seed = 1)
	{
		Signal s (n);
		std::mt19937 gen (seed);
		std::uniform_real_distribution<float> dist (-amplitude, amplitude);
		for (size_t i = 0; i < n; ++i)
		{
			s.left[i] = dist (gen);
			s.right[i] = dist (gen);
		}
		return s;
	}
};

// Runs a signal through the kernel in blocks of the given length; returns the last result.
inline dsp::KernelResult run (dsp::DspState& state, const Signal& in, Signal& out, int32_t channels, int32_t block)
{
	dsp::KernelResult result{0, 0, 0};
	for (size_t start = 0; start < in.size (); start += static_cast<size_t> (block))
	{
		const int32_t n = static_cast<int32_t> (std::min<size_t> (static_cast<size_t> (block), in.size () - start));
		const float* inputs[2] = {in.left.data () + start, in.right.data () + start};
		float* outputs[2] = {out.left.data () + start, out.right.data () + start};
		result = dsp::processKernel32 (state, inputs, outputs, channels, n);
	}
	return result;
}

// Runs past the start-up mute and most of the fade-in.
inline void settle (dsp::DspState& state, int32_t channels = 2, size_t samples = 70000)
{
	Signal in (samples), out (samples);
	run (state, in, out, channels, 4096);
}

}  // namespace k39::test
