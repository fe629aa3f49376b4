#include "dsp/dsp_state.h"

#include <cmath>

namespace k39::dsp {

DspState::DspState () = default;

void DspState::updateSampleRate (float sampleRate)
{
	if (!(sampleRate > 0.0f) || !std::isfinite (sampleRate))
		return;
	fs = sampleRate;
	const float integratorGain = 44100.0f / fs;
	work.shaper.setRateGains (integratorGain, 1.0f / integratorGain);
}

}  // namespace k39::dsp
