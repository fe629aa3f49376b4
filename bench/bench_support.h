// Shared set-up for the benchmarks.
#pragma once

#include "dsp/dsp_state.h"
#include "dsp/kernel.h"
#include "dsp/designed_coefficients.h"

#include <memory>
#include <random>
#include <vector>

namespace k39::bench {

constexpr double kRate = 48000.0;

inline dsp::FilterCoefficients coefficients () { return dsp::designedCoefficients (); }

inline std::vector<float> noise (size_t n, uint32_t seed)
{
	std::mt19937 gen (seed);
	std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
	std::vector<float> v (n);
	for (float& x : v)
		x = dist (gen);
	return v;
}

// A state at 48 kHz that has run past its start-up mute and fade on the given signal.
inline std::unique_ptr<dsp::DspState> settledState (const std::vector<float>& left, const std::vector<float>& right)
{
	auto state = std::make_unique<dsp::DspState> ();
	state->setCoefficients (coefficients ());
	state->updateSampleRate (static_cast<float> (kRate));
	std::vector<float> outL (left.size ()), outR (left.size ());
	for (int pass = 0; pass < 8; ++pass)
	{
		for (size_t start = 0; start + 4096 <= left.size (); start += 4096)
		{
			const float* in[2] = {left.data () + start, right.data () + start};
			float* out[2] = {outL.data () + start, outR.data () + start};
			dsp::processKernel32 (*state, in, out, 2, 4096);
		}
	}
	return state;
}

}  // namespace k39::bench
