// The render loop: streams a sound file through a plug-in instance block by block.
#pragma once

#include "hostlib/plugininstance.h"
#include "tools/render/options.h"
#include "tools/render/soundfile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace k39::render {

// The plug-in mutes its first 48,000 samples after creation and then fades in with a time
// constant of 5,000 samples; 80,000 samples of silence let the mute, the fade and the stages
// settle before the file starts.
inline constexpr std::int64_t kWarmupSamples = 80000;

struct RenderJob
{
	std::int32_t blockSize = 512;
	std::int64_t warmupSamples = kWarmupSamples;  // 0: none
	std::vector<ParameterSetting> parameters;
	// Called after each block with the input frames read so far.
	std::function<void (std::int64_t framesDone)> progress;
	// The file's frames as read and as written (interleaved), for measurements beside the render.
	std::function<void (const float* interleaved, std::int32_t frames)> inputFrames;
	std::function<void (const float* interleaved, std::int32_t frames)> outputFrames;
	// After each block of the file (not the warm-up): the input frames read so far and the meter
	// values the processor last reported (VuPPMIn, VuPPMOut, GROut).
	std::function<void (std::int64_t framesDone, double input, double output, double grOut)> meters;
};

struct RenderResult
{
	std::int64_t frames = 0;    // frames read and written
	std::uint32_t latency = 0;  // samples compensated
	// Highest values the meters reported while the file played (output parameters 0 and 1),
	// and the lowest GROut value, as the largest gain reduction.
	double peakInputMeter = 0;
	double peakOutputMeter = 0;
	double minGainReductionOut = 1;
	// Sample peaks of the data read and written, for comparison with the meters.
	double samplePeakIn = 0;
	double samplePeakOut = 0;
	std::int64_t nonFiniteSamples = 0;  // in the output

	// GROut = 1 - reduction / 20 dB.
	double maxGainReductionDb () const { return (1.0 - minGainReductionOut) * 20.0; }
};

// Sets the instance up for the input file's rate and channel count, activates it, renders the
// whole of `in` into `out` and deactivates it. The output has as many frames as the input: the
// warm-up and the processor's latency are dropped from its start, and the input is followed by
// as many zeros as the latency.
bool render (host::PluginInstance& plugin, SoundFile& in, SoundFile& out, const RenderJob& job, RenderResult& result,
             std::string& error);

}  // namespace k39::render
