// Loads the built bundle through JUCE's VST 3 hosting, the way a JUCE-based DAW does, and checks
// what such a host shows and does with it: the plug-in's description, its parameters and buses,
// latency, audio at 48 kHz in single and double precision, automation of a parameter while
// running, the host's bypass, and a save and restore of the state.
//
// Usage: k39_juce_host <path to K39.vst3>. Prints one line per failed check and exits non-zero
// when any check failed.
#include "module/version.h"
#include "shared/parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;
constexpr int kChannels = 2;
// The plug-in mutes its first 48,000 samples after creation and then fades in over a few
// thousand samples; after this many blocks (122,880 samples) its output is at full level.
constexpr int kSettleBlocks = 240;
// The part of a render over which levels are compared: its last 24,576 samples.
constexpr int kMeasureBlocks = 48;

int failures = 0;

void fail (const std::string& what)
{
	std::cerr << "FAILED: " << what << "\n";
	++failures;
}

[[noreturn]] void fatal (const std::string& what)
{
	std::cerr << "FAILED: " << what << "\n";
	std::cerr << "k39_juce_host: stopped after a failure the remaining checks depend on\n";
	std::exit (2);
}

template <typename A, typename B>
void expectEqual (const std::string& what, const A& actual, const B& expected)
{
	if (!(actual == expected))
	{
		std::ostringstream s;
		s << what << ": got \"" << actual << "\", expected \"" << expected << "\"";
		fail (s.str ());
	}
}

//------------------------------------------------------------------------------------------------
// Test signal: a deterministic, drums-like stereo pattern at 120 beats per minute: a kick with a
// falling pitch on every beat, a snare-like noise burst on beats two and four, short hi-hat
// bursts on the eighths (more to the right), and a bass tone under it all. Peaks reach about
// -3 dBFS, enough for the compressor to work.
juce::AudioBuffer<float> makeSignal (int numSamples)
{
	juce::AudioBuffer<float> b (kChannels, numSamples);
	const int beat = static_cast<int> (kSampleRate / 2.0);
	const int eighth = beat / 2;
	std::uint32_t noise = 12345u;
	auto nextNoise = [&noise] {
		noise = noise * 1664525u + 1013904223u;
		return static_cast<float> (static_cast<std::int32_t> (noise)) / 2147483648.0f;
	};
	double kickPhase = 0.0;
	for (int i = 0; i < numSamples; ++i)
	{
		const int inBeat = i % beat;
		const int beatIndex = i / beat;
		const double tBeat = inBeat / kSampleRate;
		const double kickFreq = 45.0 + 110.0 * std::exp (-tBeat * 30.0);
		kickPhase += 2.0 * juce::MathConstants<double>::pi * kickFreq / kSampleRate;
		const float kick = static_cast<float> (0.45 * std::exp (-tBeat * 9.0) * std::sin (kickPhase));
		const float n = nextNoise ();
		const float snare = (beatIndex % 2 == 1) ? static_cast<float> (0.25 * std::exp (-tBeat * 18.0)) * n : 0.0f;
		const float hat = static_cast<float> (0.08 * std::exp (-(i % eighth) / kSampleRate * 60.0)) * nextNoise ();
		const float bass =
		    static_cast<float> (0.12 * std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * i / kSampleRate));
		b.setSample (0, i, kick + snare + 0.6f * hat + bass);
		b.setSample (1, i, kick + 0.9f * snare + hat + bass);
	}
	return b;
}

//------------------------------------------------------------------------------------------------
// Instances and rendering.

struct Host
{
	juce::VST3PluginFormat format;
	juce::PluginDescription description;

	std::unique_ptr<juce::AudioPluginInstance> create ()
	{
		juce::String error;
		auto instance = format.createInstanceFromDescription (description, kSampleRate, kBlockSize, error);
		if (instance == nullptr)
			fatal ("JUCE could not create an instance of \"" + description.name.toStdString () +
			       "\": " + error.toStdString ());
		return instance;
	}
};

void prepare (juce::AudioPluginInstance& p, bool doublePrecision = false)
{
	p.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
	                                          : juce::AudioProcessor::singlePrecision);
	p.prepareToPlay (kSampleRate, kBlockSize);
}

enum class Call
{
	Process,
	Bypassed
};

// Runs blocks [firstBlock, firstBlock + numBlocks) of the signal through the instance, in place as
// JUCE hosts do, and returns them.
template <typename Sample>
juce::AudioBuffer<Sample> render (juce::AudioPluginInstance& p, const juce::AudioBuffer<float>& signal, int firstBlock,
                                  int numBlocks, Call call = Call::Process)
{
	juce::AudioBuffer<Sample> out (kChannels, numBlocks * kBlockSize);
	for (int c = 0; c < kChannels; ++c)
		for (int i = 0; i < out.getNumSamples (); ++i)
			out.setSample (c, i, static_cast<Sample> (signal.getSample (c, firstBlock * kBlockSize + i)));
	juce::MidiBuffer midi;
	for (int b = 0; b < numBlocks; ++b)
	{
		juce::AudioBuffer<Sample> block (out.getArrayOfWritePointers (), kChannels, b * kBlockSize, kBlockSize);
		if (call == Call::Bypassed)
			p.processBlockBypassed (block, midi);
		else
			p.processBlock (block, midi);
	}
	return out;
}

juce::AudioBuffer<float> inputBlocks (const juce::AudioBuffer<float>& signal, int firstBlock, int numBlocks)
{
	juce::AudioBuffer<float> b (kChannels, numBlocks * kBlockSize);
	for (int c = 0; c < kChannels; ++c)
		b.copyFrom (c, 0, signal, c, firstBlock * kBlockSize, b.getNumSamples ());
	return b;
}

// The first sample where two renders of the same length differ, or -1. Samples are compared bit
// for bit after widening to double, so a 64-bit output matches a 32-bit one only if it is the
// 32-bit value widened.
template <typename A, typename B>
long firstDifference (const juce::AudioBuffer<A>& a, const juce::AudioBuffer<B>& b)
{
	for (int i = 0; i < a.getNumSamples (); ++i)
		for (int c = 0; c < kChannels; ++c)
		{
			const double x = static_cast<double> (a.getSample (c, i));
			const double y = static_cast<double> (b.getSample (c, i));
			if (std::memcmp (&x, &y, sizeof x) != 0)
				return i;
		}
	return -1;
}

template <typename Sample>
double rmsOfLast (const juce::AudioBuffer<Sample>& b, int numSamples)
{
	double sum = 0.0;
	const int start = b.getNumSamples () - numSamples;
	for (int c = 0; c < kChannels; ++c)
		for (int i = start; i < b.getNumSamples (); ++i)
			sum += static_cast<double> (b.getSample (c, i)) * b.getSample (c, i);
	return std::sqrt (sum / (static_cast<double> (numSamples) * kChannels));
}

bool allFinite (const juce::AudioBuffer<float>& b)
{
	for (int c = 0; c < kChannels; ++c)
		for (int i = 0; i < b.getNumSamples (); ++i)
			if (!std::isfinite (b.getSample (c, i)))
				return false;
	return true;
}

double decibels (double ratio) { return 20.0 * std::log10 (ratio); }

std::string describeDifference (const char* what, long sample)
{
	return std::string (what) + " (first difference at sample " + std::to_string (sample) + ")";
}

juce::AudioProcessorParameter* parameterByTag (juce::AudioPluginInstance& p, k39::ParamTag tag)
{
	for (auto* param : p.getParameters ())
		if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
			if (hosted->getParameterID () == juce::String (tag))
				return param;
	fatal ("the host shows no parameter with ID " + std::to_string (tag));
}

//------------------------------------------------------------------------------------------------
// What the host shows.

juce::PluginDescription findPlugin (juce::VST3PluginFormat& format, const juce::String& bundle)
{
	if (!juce::File (bundle).isDirectory ())
		fatal ("no bundle at " + bundle.toStdString ());
	juce::OwnedArray<juce::PluginDescription> types;
	format.findAllTypesForFile (types, bundle);
	if (types.isEmpty ())
		fatal ("JUCE found no plug-in class in " + bundle.toStdString ());
	expectEqual ("number of plug-in classes the host lists", types.size (), 1);
	const juce::PluginDescription* found = nullptr;
	for (auto* t : types)
		if (t->name == "K39")
			found = t;
	if (found == nullptr)
		fatal ("no plug-in class named \"K39\" in " + bundle.toStdString () + " (first: \"" +
		       types[0]->name.toStdString () + "\")");

	const juce::PluginDescription& d = *found;
	expectEqual ("format", d.pluginFormatName, juce::String ("VST3"));
	expectEqual ("vendor", d.manufacturerName, juce::String ("Tavlen"));
	expectEqual ("version", d.version, juce::String (K39_VERSION_STR));
	if (!d.category.contains ("Fx"))
		fail ("category \"" + d.category.toStdString () + "\" does not contain \"Fx\"");
	if (d.isInstrument)
		fail ("the host takes the plug-in for an instrument");
	expectEqual ("input channels in the description", d.numInputChannels, kChannels);
	expectEqual ("output channels in the description", d.numOutputChannels, kChannels);
	return d;
}

void checkBuses (juce::AudioPluginInstance& p)
{
	expectEqual ("instance name", p.getName (), juce::String ("K39"));
	expectEqual ("input buses", p.getBusCount (true), 1);
	expectEqual ("output buses", p.getBusCount (false), 1);
	struct Expected
	{
		bool input;
		const char* name;
	};
	for (const Expected e : {Expected{true, "Stereo In"}, Expected{false, "Stereo Out"}})
	{
		const auto* bus = p.getBus (e.input, 0);
		if (bus == nullptr)
		{
			fail (std::string ("no main ") + (e.input ? "input" : "output") + " bus");
			continue;
		}
		expectEqual (std::string (e.input ? "input" : "output") + " bus name", bus->getName (), juce::String (e.name));
		if (bus->getCurrentLayout () != juce::AudioChannelSet::stereo ())
			fail (std::string (e.name) + " has the layout \"" +
			      bus->getCurrentLayout ().getDescription ().toStdString () + "\", not stereo");
	}
	// The event input is what makes a host route MIDI to the plug-in.
	if (!p.acceptsMidi ())
		fail ("the host sees no event input");
	if (p.producesMidi ())
		fail ("the host sees an event output");
	if (!p.supportsDoublePrecisionProcessing ())
		fail ("the host sees no 64-bit processing");
}

// The thirteen parameters in the order the controller creates them, with their IDs, names, units,
// defaults, automation flag, steps and display texts; and the values they hold after loading,
// which are the processor's own starting values handed to the controller.
void checkParameters (juce::AudioPluginInstance& p)
{
	const auto& params = p.getParameters ();
	if (params.size () != static_cast<int> (k39::kParamCount))
	{
		fail ("the host shows " + std::to_string (params.size ()) + " parameters, expected " +
		      std::to_string (k39::kParamCount));
		return;
	}
	for (int i = 0; i < params.size (); ++i)
	{
		const k39::ParamEntry& entry = k39::kParameters[static_cast<size_t> (i)];
		const std::string where = "parameter " + std::to_string (i) + " (" + entry.title + ")";
		auto* param = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]);
		if (param == nullptr)
		{
			fail (where + ": not a hosted parameter");
			continue;
		}
		expectEqual (where + " ID", param->getParameterID (), juce::String (entry.tag));
		expectEqual (where + " name", param->getName (128), juce::String (entry.title));
		expectEqual (where + " units", param->getLabel (), juce::String (entry.units ? entry.units : ""));
		expectEqual (where + " default", param->getDefaultValue (), static_cast<float> (entry.defaultNormalized));
		expectEqual (where + " automatable", param->isAutomatable (), (entry.flags & k39::kFlagAutomatable) != 0);
		const int steps =
		    entry.stepCount == 0 ? juce::AudioProcessor::getDefaultNumParameterSteps () : entry.stepCount + 1;
		expectEqual (where + " steps", param->getNumSteps (), steps);
		const float initial = entry.kind == k39::ParamKind::OutputMeter ? 0.0f : entry.processorInitial;
		expectEqual (where + " value after loading", param->getValue (), initial);
		if (entry.kind == k39::ParamKind::Ranged)
		{
			char text[32];
			std::snprintf (text, sizeof text, "%.*f", static_cast<int> (entry.precision), 50.0);
			expectEqual (where + " text at 0.5", param->getText (0.5f, 128), juce::String (text));
		}
	}
	auto* bypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (p.getBypassParameter ());
	if (bypass == nullptr)
		fail ("the host finds no bypass parameter");
	else
		expectEqual ("bypass parameter ID", bypass->getParameterID (), juce::String (k39::kTagBypass));
}

void checkPrepared (juce::AudioPluginInstance& p)
{
	expectEqual ("latency in samples", p.getLatencySamples (), 3);
	expectEqual ("tail in seconds", p.getTailLengthSeconds (), 0.0);
	expectEqual ("sample rate", p.getSampleRate (), kSampleRate);
	expectEqual ("channels in", p.getTotalNumInputChannels (), kChannels);
	expectEqual ("channels out", p.getTotalNumOutputChannels (), kChannels);
}

//------------------------------------------------------------------------------------------------
// What the host does with it.

// Two fresh instances fed the same signal give the same output; with one of them the host then
// automates Volume while running, then bypasses the other and un-bypasses it again. Returns the
// settled default output, which the state check compares against.
juce::AudioBuffer<float> checkAudio (Host& host, const juce::AudioBuffer<float>& signal)
{
	auto a = host.create ();
	auto b = host.create ();
	prepare (*a);
	prepare (*b);
	checkPrepared (*a);

	const auto outA = render<float> (*a, signal, 0, kSettleBlocks);
	const auto outB = render<float> (*b, signal, 0, kSettleBlocks);
	const int measured = kMeasureBlocks * kBlockSize;
	if (!allFinite (outA))
		fail ("the output holds values that are not finite");
	const double rmsIn = rmsOfLast (inputBlocks (signal, 0, kSettleBlocks), measured);
	const double rmsOut = rmsOfLast (outA, measured);
	std::cout << "settled output level against the input: " << decibels (rmsOut / rmsIn) << " dB\n";
	if (!(rmsOut > 0.1 * rmsIn))
		fail ("the output is silent or nearly so once faded in (" + std::to_string (decibels (rmsOut / rmsIn)) +
		      " dB against the input)");
	if (const long d = firstDifference (outA, outB); d >= 0)
		fail (describeDifference ("two fresh instances fed the same signal give different output", d));
	if (firstDifference (outA, inputBlocks (signal, 0, kSettleBlocks)) < 0)
		fail ("the output equals the input: the sound path does not run");

	// Automation while running: Volume up on one of the twins; the other stays as it is.
	const int next = kSettleBlocks;
	auto* volumeB = parameterByTag (*b, k39::kTagVolume);
	volumeB->setValueNotifyingHost (0.6f);
	const auto restA = render<float> (*a, signal, next, kMeasureBlocks);
	const auto restB = render<float> (*b, signal, next, kMeasureBlocks);
	const double louder = decibels (rmsOfLast (restB, measured / 2) / rmsOfLast (restA, measured / 2));
	std::cout << "level change for Volume 0.5 -> 0.6 while running: " << louder << " dB\n";
	if (!(louder > 2.0))
		fail ("raising Volume from 0.5 to 0.6 while running changes the level by " + std::to_string (louder) +
		      " dB, expected clearly louder");

	// The host's bypass: processBlockBypassed sets the bypass parameter, and the plug-in passes
	// the audio through untouched; the next processBlock switches it back on.
	auto* bypass = a->getBypassParameter ();
	if (bypass == nullptr)
		fatal ("the host finds no bypass parameter");
	const int bypassFrom = next + kMeasureBlocks;
	const auto bypassed = render<float> (*a, signal, bypassFrom, 8, Call::Bypassed);
	if (const long d = firstDifference (bypassed, inputBlocks (signal, bypassFrom, 8)); d >= 0)
		fail (describeDifference ("bypassed by the host, the output is not the input", d));
	expectEqual ("bypass parameter while bypassed", bypass->getValue (), 1.0f);
	const auto resumed = render<float> (*a, signal, bypassFrom + 8, 8);
	expectEqual ("bypass parameter after bypassing ends", bypass->getValue (), 0.0f);
	if (firstDifference (resumed, inputBlocks (signal, bypassFrom + 8, 8)) < 0)
		fail ("after bypassing ends the output still equals the input");
	return outA;
}

// The 64-bit path rounds its input to single precision and widens its output, so with input
// that is exact in single precision it gives the single-precision output exactly.
void checkDoublePrecision (Host& host, const juce::AudioBuffer<float>& signal, const juce::AudioBuffer<float>& outFloat)
{
	auto p = host.create ();
	prepare (*p, true);
	if (!p->isUsingDoublePrecision ())
	{
		fail ("the host did not switch the instance to 64-bit processing");
		return;
	}
	const auto out = render<double> (*p, signal, 0, kSettleBlocks);
	if (const long d = firstDifference (out, outFloat); d >= 0)
		fail (describeDifference ("64-bit processing gives other output than 32-bit processing", d));
}

// Non-default values of every input parameter except Bypass.
struct Setting
{
	k39::ParamTag tag;
	float value;
};
constexpr Setting kSettings[] = {
    {k39::kTagGain, 0.7f},    {k39::kTagVolume, 0.45f},  {k39::kTagAttack, 0.3f},
    {k39::kTagRelease, 0.6f}, {k39::kTagRatio, 0.1f},    {k39::kTagHeadroom, 0.9f},
    {k39::kTagMix, 0.8f},     {k39::kTagAutogain, 0.0f}, {k39::kTagSize, 0.8f},
};

void applySettings (juce::AudioPluginInstance& p)
{
	for (const Setting& s : kSettings)
		parameterByTag (p, s.tag)->setValueNotifyingHost (s.value);
}

// A project saved with non-default settings and loaded into a fresh instance, as a DAW reopens
// it: the restored instance shows the saved values, saves the same state again, and sounds
// exactly like a fresh instance given the same settings through automation from its first block.
// (The sound path keeps state from block to block, so the comparison is between two instances
// with the same history, not one instance before and after.)
void checkState (Host& host, const juce::AudioBuffer<float>& signal, const juce::AudioBuffer<float>& outDefault)
{
	juce::MemoryBlock saved;
	{
		auto source = host.create ();
		applySettings (*source);
		prepare (*source);
		render<float> (*source, signal, 0, 4);
		source->getStateInformation (saved);
	}
	if (saved.isEmpty ())
		fatal ("getStateInformation gave an empty state");

	auto restored = host.create ();
	restored->setStateInformation (saved.getData (), static_cast<int> (saved.getSize ()));
	for (const Setting& s : kSettings)
		expectEqual (std::string ("restored value of ") + k39::parameter (s.tag).title,
		             parameterByTag (*restored, s.tag)->getValue (), s.value);
	auto reference = host.create ();
	applySettings (*reference);
	prepare (*restored);
	prepare (*reference);

	const auto outRestored = render<float> (*restored, signal, 0, kSettleBlocks);
	const auto outReference = render<float> (*reference, signal, 0, kSettleBlocks);
	if (const long d = firstDifference (outRestored, outReference); d >= 0)
		fail (describeDifference ("the restored instance sounds different from one given the same settings", d));
	if (firstDifference (outRestored, outDefault) < 0)
		fail ("the saved settings do not change the sound: the state check proves nothing");

	juce::MemoryBlock again;
	restored->getStateInformation (again);
	if (again != saved)
		fail ("the restored instance saves a different state than the one it was given");
}

}  // namespace

int main (int argc, char* argv[])
{
	if (argc != 2)
	{
		std::cerr << "usage: k39_juce_host <path to K39.vst3>\n";
		return 2;
	}
	// The VST 3 hosting runs on JUCE's message thread, which is this one; no window is opened.
	juce::ScopedJuceInitialiser_GUI juce;
	{
		Host host;
		host.description = findPlugin (
		    host.format,
		    juce::File::getCurrentWorkingDirectory ().getChildFile (juce::String (argv[1])).getFullPathName ());
		{
			auto instance = host.create ();
			checkBuses (*instance);
			checkParameters (*instance);
		}
		const auto signal = makeSignal ((kSettleBlocks + kMeasureBlocks + 16) * kBlockSize);
		const auto outDefault = checkAudio (host, signal);
		checkDoublePrecision (host, signal, outDefault);
		checkState (host, signal, outDefault);
	}
	if (failures > 0)
	{
		std::cerr << "k39_juce_host: " << failures << " check(s) failed\n";
		return 1;
	}
	std::cout << "k39_juce_host: all checks passed\n";
	return 0;
}
