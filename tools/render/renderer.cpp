/*
 * Streams a sound file through the plug-in in blocks and keeps input and output aligned. Once
 * prepare has activated the instance, each pass of the loop fills a block with silence, file
 * frames or trailing zeros, processes it, takes the meter values, drops leading samples and writes
 * what is left. Three counters steer this: warm-up and tail add samples at the input, and dropLeft
 * starts at their sum, so the frame counts match. The loop ends on an empty block or a failed
 * write.
 */
#include "tools/render/renderer.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::render {

namespace {

// Meter values as the processor last reported them; it sends each one only when it changed.
struct Meters
{
	double input = 0;
	double output = 0;
	// 1 stands for no reduction, so a processor that never reports this value yields 0 dB.
	double grOut = 1;

	void take (host::ParameterChanges& changes)
	{
		for (int32 i = 0; i < changes.getParameterCount (); ++i)
		{
			IParamValueQueue* queue = changes.getParameterData (i);
			if (!queue || queue->getPointCount () <= 0)
				continue;
			// Only the last point of a queue counts, as the newest value in the block. A parameter
			// without a queue keeps the value from an earlier block.
			int32 offset = 0;
			ParamValue value = 0;
			if (queue->getPoint (queue->getPointCount () - 1, offset, value) != kResultOk)
				continue;
			switch (queue->getParameterId ())
			{
				case kTagVuPPMIn:
					input = value;
					break;
				case kTagVuPPMOut:
					output = value;
					break;
				case kTagGROut:
					grOut = value;
					break;
				default:
					break;
			}
		}
	}
};

bool prepare (host::PluginInstance& plugin, double sampleRate, int32 blockSize, int32 channels, std::string& error)
{
	if (!plugin.setup (sampleRate, blockSize, kSample32, channels))
	{
		error = "the plug-in refused the processing set-up (" + std::to_string (sampleRate) + " Hz, block " +
		        std::to_string (blockSize) + ")";
		return false;
	}
	// The layout is read back from the first bus in each direction, so a set-up call that succeeds
	// with a different layout still ends in an error.
	const SpeakerArrangement wanted = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
	SpeakerArrangement in = 0;
	SpeakerArrangement out = 0;
	if (plugin.processor ()->getBusArrangement (kInput, 0, in) != kResultOk ||
	    plugin.processor ()->getBusArrangement (kOutput, 0, out) != kResultOk || in != wanted || out != wanted)
	{
		error = std::string ("the plug-in does not accept a ") + (channels == 1 ? "mono" : "stereo") + " layout";
		return false;
	}
	// Activation comes last, so a refusal above leaves nothing to deactivate.
	if (!plugin.activate (true))
	{
		error = "the plug-in could not be activated";
		return false;
	}
	return true;
}

}  // namespace

bool render (host::PluginInstance& plugin, SoundFile& in, SoundFile& out, const RenderJob& job, RenderResult& result,
             std::string& error)
{
	result = RenderResult ();
	const int32 channels = in.info ().channels;
	const int32 blockSize = job.blockSize;
	if (!prepare (plugin, in.info ().samplerate, blockSize, channels, error))
		return false;
	// Read after prepare, because a plug-in's latency can depend on the sample rate and the
	// set-up.
	result.latency = plugin.processor ()->getLatencySamples ();

	// Both sides agree on the values: the controller takes them directly, the processor as
	// parameter changes in the first block.
	host::ParameterChanges inputChanges;
	host::ParameterChanges outputChanges;
	host::EventList events;
	for (const auto& p : job.parameters)
	{
		plugin.controller ()->setParamNormalized (p.tag, p.value);
		inputChanges.add (p.tag, p.value);
	}

	const auto frames = static_cast<size_t> (blockSize);
	std::vector<std::vector<float>> inBuffers (channels, std::vector<float> (frames));
	std::vector<std::vector<float>> outBuffers (channels, std::vector<float> (frames));
	std::vector<void*> inPointers (channels);
	std::vector<void*> outPointers (channels);
	for (int32 c = 0; c < channels; ++c)
	{
		inPointers[c] = inBuffers[c].data ();
		outPointers[c] = outBuffers[c].data ();
	}
	// Shared by both directions: file frames are split out of it before processing, and the output
	// is gathered into it afterwards.
	std::vector<float> interleaved (frames * static_cast<size_t> (channels));

	std::int64_t warmupLeft = job.warmupSamples;
	std::int64_t tailLeft = result.latency;
	// Example without warm-up: 1,000 frames, latency 64 and blocks of 512 give blocks of 512, 512
	// (488 frames and 24 zeros) and 40 zeros. The first loses 64 samples, so 448 + 512 + 40 =
	// 1,000 frames are written.
	std::int64_t dropLeft = job.warmupSamples + result.latency;
	bool endOfFile = false;
	Meters meters;
	bool ok = true;

	while (ok)
	{
		// Warm-up blocks hold silence only; after them come the file and the latency's zeros.
		const bool warmupBlock = warmupLeft > 0;
		int32 filled = 0;
		while (filled < blockSize)
		{
			const int32 room = blockSize - filled;
			int32 n = 0;
			if (warmupLeft > 0 || (endOfFile && tailLeft > 0))
			{
				std::int64_t& left = warmupLeft > 0 ? warmupLeft : tailLeft;
				n = static_cast<int32> (std::min<std::int64_t> (room, left));
				for (int32 c = 0; c < channels; ++c)
					std::fill_n (inBuffers[c].begin () + filled, n, 0.0f);
				left -= n;
				// The last warm-up block may be short, so that the file starts in a block of its
				// own: 80,000 samples in blocks of 512 end with one of 128. Filling it up with
				// file frames would hide them from the meter peaks, which skip warm-up blocks.
				if (warmupBlock)
				{
					filled += n;
					break;
				}
			}
			else if (!endOfFile)
			{
				n = static_cast<int32> (in.read (interleaved.data (), room));
				if (n <= 0)
				{
					// Going round again lets the latency's zeros fill the rest of this same block.
					endOfFile = true;
					continue;
				}
				for (int32 i = 0; i < n; ++i)
				{
					for (int32 c = 0; c < channels; ++c)
					{
						const float s = interleaved[static_cast<size_t> (i * channels + c)];
						inBuffers[c][static_cast<size_t> (filled + i)] = s;
						result.samplePeakIn = std::max (result.samplePeakIn, static_cast<double> (std::fabs (s)));
					}
				}
				if (job.inputFrames)
					job.inputFrames (interleaved.data (), n);
				result.frames += n;
			}
			else
				break;
			filled += n;
		}
		if (filled == 0)
			break;

		host::PluginInstance::Block block;
		block.inputs = inPointers.data ();
		block.outputs = outPointers.data ();
		block.numChannels = channels;
		block.numSamples = filled;
		block.sampleSize = kSample32;
		block.inputSilence = 0;  // silence is processed too, so that the sound path runs
		block.inputChanges = &inputChanges;
		block.outputChanges = &outputChanges;
		block.events = &events;
		outputChanges.clear ();
		plugin.process (block);
		// The parameter values go out with the first block only, which is a warm-up block if there
		// are any.
		inputChanges.clear ();

		meters.take (outputChanges);
		// The values are taken during the warm-up as well, because one that does not change
		// afterwards is not sent again; only the peaks leave the warm-up out.
		if (!warmupBlock)
		{
			result.peakInputMeter = std::max (result.peakInputMeter, meters.input);
			result.peakOutputMeter = std::max (result.peakOutputMeter, meters.output);
			result.minGainReductionOut = std::min (result.minGainReductionOut, meters.grOut);
			if (job.meters)
				job.meters (result.frames, meters.input, meters.output, meters.grOut);
		}

		const auto skip = static_cast<int32> (std::min<std::int64_t> (dropLeft, filled));
		dropLeft -= skip;
		const int32 keep = filled - skip;
		if (keep > 0)
		{
			for (int32 i = 0; i < keep; ++i)
			{
				for (int32 c = 0; c < channels; ++c)
				{
					const float s = outBuffers[c][static_cast<size_t> (skip + i)];
					interleaved[static_cast<size_t> (i * channels + c)] = s;
					// NaN and infinity are counted instead of entering the peak, but they are
					// still written to the file.
					if (std::isfinite (s))
						result.samplePeakOut = std::max (result.samplePeakOut, static_cast<double> (std::fabs (s)));
					else
						++result.nonFiniteSamples;
				}
			}
			if (job.outputFrames)
				job.outputFrames (interleaved.data (), keep);
			if (out.write (interleaved.data (), keep) != keep)
			{
				error = "writing the output failed: " + out.lastError ();
				ok = false;
			}
		}
		if (job.progress && !warmupBlock)
			job.progress (result.frames);
	}

	// A failed write also leaves the loop through here, so the instance does not stay active.
	plugin.activate (false);
	return ok;
}

}  // namespace k39::render
