// The per-block driver: parameter changes and events in, silence and pass-through handled here,
// the sound path run on bus 0 otherwise, the three meters reported when they changed.
#include "processor/again.h"

#include "dsp/kernel.h"
#include "shared/parameters.h"
#include "shared/ratiocombination.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39 {

namespace {

float limitedOrInitial (float value, ParamTag tag)
{
	if (std::isnan (value))
		return parameter (tag).processorInitial;
	return std::min (std::max (value, 0.f), 1.f);
}

// A comparison with a value that is not a number counts as equal.
bool meterChanged (float now, float last)
{
	if (std::isnan (now) || std::isnan (last))
		return false;
	return now != last;
}

void sendMeter (IParameterChanges* changes, ParamID tag, float value)
{
	int32 index = 0;
	IParamValueQueue* queue = changes->addParameterData (tag, index);
	if (!queue)
		return;
	// Normalised values live in [0, 1]; the raw value may leave it (hot input, deep reduction).
	const float sent = std::isnan (value) ? 0.f : std::min (std::max (value, 0.f), 1.f);
	int32 pointIndex = 0;
	queue->addPoint (0, static_cast<ParamValue> (sent), pointIndex);
}

// The sound path used alone starts where a fresh processor starts.
constexpr dsp::BlockParameters kSoundPathDefaults{};
static_assert (kSoundPathDefaults.gain == parameter (kTagGain).processorInitial &&
                   kSoundPathDefaults.volume == parameter (kTagVolume).processorInitial &&
                   kSoundPathDefaults.attack == parameter (kTagAttack).processorInitial &&
                   kSoundPathDefaults.release == parameter (kTagRelease).processorInitial &&
                   kSoundPathDefaults.ratioRow == ratioCombinationForValue (parameter (kTagRatio).processorInitial) &&
                   kSoundPathDefaults.headroom == parameter (kTagHeadroom).processorInitial &&
                   kSoundPathDefaults.mix == parameter (kTagMix).processorInitial,
               "the sound path's per-block defaults are the parameter table's initial values");

}  // namespace

dsp::BlockParameters AGain::blockParameters () const
{
	const auto value = [this] (ParamTag tag) { return limitedOrInitial (valueOf (tag), tag); };
	dsp::BlockParameters p{};
	p.gain = value (kTagGain);
	p.volume = value (kTagVolume);
	p.attack = value (kTagAttack);
	p.release = value (kTagRelease);
	p.ratioRow = ratioCombinationForValue (value (kTagRatio));
	p.headroom = value (kTagHeadroom);
	p.mix = value (kTagMix);
	return p;
}

tresult PLUGIN_API AGain::process (ProcessData& data)
{
	// 1. Parameter changes: the last point of each queue applies to the whole block.
	if (IParameterChanges* changes = data.inputParameterChanges)
	{
		const int32 count = changes->getParameterCount ();
		for (int32 i = 0; i < count; ++i)
		{
			IParamValueQueue* queue = changes->getParameterData (i);
			if (!queue)
				continue;
			int32 offset = 0;
			ParamValue value = 0;
			if (queue->getPoint (queue->getPointCount () - 1, offset, value) != kResultTrue)
				continue;
			const ParamID id = queue->getParameterId ();
			if (SharedFloat* target = valueForTag (id))
				target->store (id == kTagBypass ? (value > 0.5 ? 1.f : 0.f) : static_cast<float> (value),
				               std::memory_order_relaxed);
		}
	}

	// 2. The sound path's per-block copies, refreshed before any early return.
	dsp.setParameters (blockParameters ());

	// 3. Events: only the note velocity is kept, for the state.
	if (IEventList* events = data.inputEvents)
	{
		const int32 count = events->getEventCount ();
		for (int32 i = 0; i < count; ++i)
		{
			Event e{};
			if (events->getEvent (i, e) != kResultOk)
				continue;
			if (e.type == Event::kNoteOnEvent)
				noteVelocity.store (e.noteOn.velocity, std::memory_order_relaxed);
			else if (e.type == Event::kNoteOffEvent)
				noteVelocity.store (0.f, std::memory_order_relaxed);
		}
	}

	// 4. Buses.
	if (data.numInputs < 1 || data.numOutputs < 1 || !data.inputs || !data.outputs)
		return kResultOk;
	AudioBusBuffers& in = data.inputs[0];
	AudioBusBuffers& out = data.outputs[0];

	// 5. Channels on bus 0. The kernel needs at least one channel buffer on each side; a bus
	// without channels is neither read nor written. Only channels present on both sides are used.
	const int32 channels = std::min (in.numChannels, out.numChannels);
	const bool is64 = data.symbolicSampleSize == kSample64;
	void** inBuffers =
	    is64 ? reinterpret_cast<void**> (in.channelBuffers64) : reinterpret_cast<void**> (in.channelBuffers32);
	void** outBuffers =
	    is64 ? reinterpret_cast<void**> (out.channelBuffers64) : reinterpret_cast<void**> (out.channelBuffers32);
	if (channels < 1 || !inBuffers || !outBuffers)
		return kResultOk;
	for (int32 c = 0; c < channels; ++c)
		if (!inBuffers[c] || !outBuffers[c])
			return kResultOk;
	// The byte size follows the block's own sample size, so a block never copies past its buffers.
	const size_t bytes =
	    static_cast<size_t> (std::max (data.numSamples, 0)) * (is64 ? sizeof (Sample64) : sizeof (Sample32));

	// 6. Input flagged silent: silent output, no kernel, no meters.
	if (in.silenceFlags != 0)
	{
		out.silenceFlags = in.silenceFlags;
		for (int32 c = 0; c < channels; ++c)
			if (outBuffers[c] != inBuffers[c])
				std::memset (outBuffers[c], 0, bytes);
		return kResultOk;
	}

	// 7.
	out.silenceFlags = 0;

	float inputLevel = 0.f;
	float outputLevel = 0.f;
	float gainReduction = 0.f;
	if (valueOf (kTagBypass) != 0.f || !coefficientsReceived.load (std::memory_order_acquire))
	{
		// 8. Pass-through.
		for (int32 c = 0; c < channels; ++c)
			if (outBuffers[c] != inBuffers[c])
				std::memcpy (outBuffers[c], inBuffers[c], bytes);
	}
	else
	{
		// 9. The sound path.
		const dsp::KernelResult result =
		    is64 ? dsp::processKernel64 (dsp, in.channelBuffers64, out.channelBuffers64, channels, data.numSamples)
		         : dsp::processKernel32 (dsp, in.channelBuffers32, out.channelBuffers32, channels, data.numSamples);
		inputLevel = result.inputLevel;
		outputLevel = result.outputLevel;
		gainReduction = result.gainReduction;
	}

	// 10. Meters, each only when it changed since the last processed block.
	if (IParameterChanges* outChanges = data.outputParameterChanges)
	{
		if (meterChanged (inputLevel, lastInputLevel))
			sendMeter (outChanges, kTagVuPPMIn, inputLevel);
		if (meterChanged (outputLevel, lastOutputLevel))
			sendMeter (outChanges, kTagVuPPMOut, outputLevel);
		if (meterChanged (gainReduction, lastGainReduction))
			sendMeter (outChanges, kTagGROut, 1.f - gainReduction);
	}
	// 11.
	lastInputLevel = inputLevel;
	lastOutputLevel = outputLevel;
	lastGainReduction = gainReduction;
	return kResultOk;
}

}  // namespace k39
