#include "tools/render/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace k39::render {

LoudnessMeter::~LoudnessMeter ()
{
	if (state_)
		ebur128_destroy (&state_);
}

bool LoudnessMeter::start (int channels, int sampleRate, std::string& error)
{
	if (state_)
		ebur128_destroy (&state_);
	channels_ = channels;
	state_ = channels > 0 && sampleRate > 0
	             ? ebur128_init (static_cast<unsigned> (channels), static_cast<unsigned long> (sampleRate),
	                             EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK)
	             : nullptr;
	if (!state_)
	{
		error = "cannot measure loudness of " + std::to_string (channels) + " channel(s) at " +
		        std::to_string (sampleRate) + " Hz";
		return false;
	}
	return true;
}

bool LoudnessMeter::add (const float* interleaved, std::int64_t frames)
{
	return state_ && (frames <= 0 ||
	                  ebur128_add_frames_float (state_, interleaved, static_cast<size_t> (frames)) == EBUR128_SUCCESS);
}

bool LoudnessMeter::figures (LoudnessFigures& figures) const
{
	if (!state_)
		return false;
	if (ebur128_loudness_global (state_, &figures.integratedLufs) != EBUR128_SUCCESS ||
	    ebur128_loudness_range (state_, &figures.rangeLu) != EBUR128_SUCCESS)
		return false;
	double peak = 0;
	for (int c = 0; c < channels_; ++c)
	{
		double channelPeak = 0;
		if (ebur128_true_peak (state_, static_cast<unsigned> (c), &channelPeak) != EBUR128_SUCCESS)
			return false;
		peak = std::max (peak, channelPeak);
	}
	figures.truePeakDbtp = peak > 0 ? 20.0 * std::log10 (peak) : -std::numeric_limits<double>::infinity ();
	return true;
}

}  // namespace k39::render
