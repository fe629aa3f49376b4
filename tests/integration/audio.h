// Buffers and block helpers for tests that run audio through the bundle.
#pragma once

#include "hostlib/plugininstance.h"

#include <cstdint>
#include <random>
#include <vector>

namespace k39::test {

// Planar sample buffers with the pointer arrays a process call takes.
template <typename Sample>
struct Buffers
{
	Buffers (int channels, int frames)
	    : data (static_cast<size_t> (channels), std::vector<Sample> (static_cast<size_t> (frames)))
	{
		for (auto& c : data)
			pointers.push_back (c.data ());
	}
	void** raw () { return reinterpret_cast<void**> (pointers.data ()); }
	std::vector<Sample>& operator[] (size_t c) { return data[c]; }
	int frames () const { return static_cast<int> (data.front ().size ()); }

	std::vector<std::vector<Sample>> data;
	std::vector<Sample*> pointers;
};

// Deterministic noise in [-amplitude, amplitude], the same for every run; values are exact in
// single precision.
template <typename Sample>
void fillNoise (Buffers<Sample>& b, float amplitude, unsigned seed = 1)
{
	std::mt19937 rng (seed);
	std::uniform_real_distribution<float> dist (-amplitude, amplitude);
	for (auto& c : b.data)
		for (auto& s : c)
			s = static_cast<Sample> (dist (rng));
}

// The output silence flags the processor set in the last runBlock.
inline Steinberg::uint64 lastOutputSilence = 0;

// Runs one block; in and out may be the same buffers.
template <typename Sample>
Steinberg::tresult runBlock (host::PluginInstance& p, Buffers<Sample>& in, Buffers<Sample>& out,
                             host::ParameterChanges* changes = nullptr, host::ParameterChanges* outChanges = nullptr,
                             Steinberg::uint64 silence = 0, host::EventList* events = nullptr, int channels = -1)
{
	host::PluginInstance::Block block;
	block.inputs = in.raw ();
	block.outputs = out.raw ();
	block.numChannels = channels < 0 ? static_cast<int> (in.data.size ()) : channels;
	block.numSamples = in.frames ();
	block.sampleSize = sizeof (Sample) == 8 ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32;
	block.inputSilence = silence;
	block.inputChanges = changes;
	block.outputChanges = outChanges;
	block.events = events;
	const Steinberg::tresult r = p.process (block);
	lastOutputSilence = block.outputSilence;
	return r;
}

}  // namespace k39::test
