// Loudness of a signal by EBU R128 / ITU-R BS.1770, measured with libebur128.
#pragma once

#include <ebur128.h>

#include <cstdint>
#include <string>

namespace k39::render {

struct LoudnessFigures
{
	// -inf for a signal that never rises above the absolute gate (silence, or too short).
	double integratedLufs = 0;
	double rangeLu = 0;
	double truePeakDbtp = 0;  // highest over the channels; -inf for digital silence
};

class LoudnessMeter
{
public:
	LoudnessMeter () = default;
	~LoudnessMeter ();
	LoudnessMeter (const LoudnessMeter&) = delete;
	LoudnessMeter& operator= (const LoudnessMeter&) = delete;

	// False with an error when libebur128 refuses the layout or rate.
	bool start (int channels, int sampleRate, std::string& error);
	// Interleaved frames.
	bool add (const float* interleaved, std::int64_t frames);
	bool figures (LoudnessFigures& figures) const;

private:
	ebur128_state* state_ = nullptr;
	int channels_ = 0;
};

}  // namespace k39::render
