// A short piece of drums and music, synthesised from a fixed seed: kick, snare and hi-hats, a
// bass line and a chord pad, in stereo.
#pragma once

#include <vector>

namespace k39::demo {

inline constexpr int kSampleRate = 48000;
inline constexpr double kPeakDbfs = -3.0;

struct Stereo
{
	std::vector<float> left;
	std::vector<float> right;
};

// `seconds` of material at kSampleRate, its peak normalised to kPeakDbfs. The same call always
// gives the same samples.
Stereo synthesise (double seconds);

}  // namespace k39::demo
