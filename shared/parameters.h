// The thirteen parameters of K39: the one definition that processor, controller, editor and
// presets read. Portable: depends on nothing but the C++ standard library.
#pragma once

#include <array>
#include <cstdint>

namespace k39 {

using ParamTag = std::uint32_t;

// Parameter tags (VST 3 parameter IDs). Code addresses parameters by tag, never by index.
enum Tag : ParamTag
{
	kTagVuPPMIn = 0,
	kTagVuPPMOut = 1,
	kTagBypass = 2,
	kTagAutogain = 3,
	kTagMix = 4,
	kTagHeadroom = 5,
	kTagGain = 6,
	kTagVolume = 7,
	kTagAttack = 8,
	kTagRelease = 9,
	kTagRatio = 10,
	kTagGROut = 30,
	kTagSize = 2000,
};

// How a parameter is represented in the controller.
enum class ParamKind
{
	OutputMeter,  // plain SDK Parameter, read-only
	Switch,       // plain SDK Parameter with one step
	Ranged,       // SDK RangeParameter, plain range 0..100
};

// VST 3 parameter-info flags used by the table (values of Vst::ParameterInfo::ParameterFlags).
enum ParamFlags : std::int32_t
{
	kFlagAutomatable = 1,
	kFlagReadOnly = 2,
	kFlagBypass = 1 << 16,
};

// What the editor's value readout shows for a parameter: the figure of what the control does
// to the sound (or to the window), in the readout unit of its row.
enum class Readout
{
	None,          // no readout: switches and meters
	InputGain,     // the gain the sound path applies to its input, in dB
	OutputVolume,  // the output volume the sound path settles at, in dB
	AttackTime,    // the envelope's attack time constant at the current sample rate
	ReleaseTime,   // the envelope's release time constant at the current sample rate
	Percent,       // the normalised value as a percentage
	WindowScale,   // the editor window's share of its full size
	RatioButtons,  // the lit ratio buttons
};

struct ParamEntry
{
	ParamTag tag;
	const char* title;
	ParamKind kind;
	const char* units;  // nullptr: no units string at all (plain parameters)
	double plainMin;
	double plainMax;
	double defaultPlain;       // ranged parameters only
	double defaultNormalized;  // what the host reads as the default
	std::int32_t stepCount;
	std::int32_t flags;
	std::int32_t precision;  // decimals of the display text (ranged parameters)
	float processorInitial;  // the processor's own starting value (input parameters)
	// The editor: what the readout shows, its unit ("dB", "s": shown in ms below a second, "%"),
	// and whether an edit asks Autogain for a new measurement while Autogain is on.
	Readout readout = Readout::None;
	const char* readoutUnit = "";
	bool editRequestsMeasurement = false;

	constexpr ParamEntry withReadout (Readout kind, const char* unit) const
	{
		ParamEntry p = *this;
		p.readout = kind;
		p.readoutUnit = unit;
		return p;
	}
	constexpr ParamEntry requestingMeasurement () const
	{
		ParamEntry p = *this;
		p.editRequestsMeasurement = true;
		return p;
	}

	// One row per kind; the normalised default is worked out from the plain one.
	static constexpr ParamEntry outputMeter (ParamTag tag, const char* title)
	{
		return {tag, title, ParamKind::OutputMeter, nullptr, 0, 1, 0, 0.0, 0, kFlagReadOnly, 0, 0.0f};
	}
	static constexpr ParamEntry bypassSwitch (ParamTag tag, const char* title)
	{
		return {tag, title, ParamKind::Switch, nullptr, 0, 1, 0, 0.0, 1, kFlagAutomatable | kFlagBypass, 0, 0.0f};
	}
	// A ranged parameter, plain 0 to 100; the processor starts from the published default
	// unless `processorInitial` says otherwise.
	static constexpr ParamEntry ranged (ParamTag tag, const char* title, const char* units, double defaultPlain,
	                                    std::int32_t precision, float processorInitial = -1.0f)
	{
		const double normalized = defaultPlain / 100.0;
		return {tag,
		        title,
		        ParamKind::Ranged,
		        units,
		        0,
		        100,
		        defaultPlain,
		        normalized,
		        0,
		        kFlagAutomatable,
		        precision,
		        processorInitial < 0.0f ? static_cast<float> (normalized) : processorInitial};
	}
};

inline constexpr std::size_t kParamCount = 13;

// In order of creation: the position is the index under which the host enumerates them.
inline constexpr std::array<ParamEntry, kParamCount> kParameters{{
    ParamEntry::outputMeter (kTagVuPPMIn, "VuPPMIn"),
    ParamEntry::outputMeter (kTagVuPPMOut, "VuPPMOut"),
    ParamEntry::ranged (kTagGain, "Gain", "%", 50, 2).withReadout (Readout::InputGain, "dB").requestingMeasurement (),
    ParamEntry::ranged (kTagVolume, "Volume", "%", 50, 2).withReadout (Readout::OutputVolume, "dB"),
    ParamEntry::ranged (kTagAttack, "Attack", "%", 70, 2)
        .withReadout (Readout::AttackTime, "s")
        .requestingMeasurement (),
    ParamEntry::ranged (kTagRelease, "Release", "%", 40, 2)
        .withReadout (Readout::ReleaseTime, "s")
        .requestingMeasurement (),
    ParamEntry::ranged (kTagRatio, "Ratio", "", 4, 2).withReadout (Readout::RatioButtons, "").requestingMeasurement (),
    ParamEntry::ranged (kTagHeadroom, "Headroom", "", 100, 2)
        .withReadout (Readout::Percent, "%")
        .requestingMeasurement (),
    ParamEntry::ranged (kTagMix, "Mix", "", 100, 2).withReadout (Readout::Percent, "%").requestingMeasurement (),
    ParamEntry::bypassSwitch (kTagBypass, "Bypass"),
    // Published off and smallest, but a fresh processor starts with Autogain on and Size half.
    ParamEntry::ranged (kTagAutogain, "Autogain", "", 0, 0, 1.0f),
    ParamEntry::ranged (kTagSize, "Size", "", 0, 2, 0.5f).withReadout (Readout::WindowScale, "%"),
    ParamEntry::outputMeter (kTagGROut, "GROut"),
}};

// A tag's position in the table, or kParamCount for a tag that is no parameter. (Positions rather
// than pointers: compilers that check pointers for null at run time refuse such checks in
// constant expressions.)
constexpr std::size_t parameterIndexOf (ParamTag tag)
{
	std::size_t i = 0;
	while (i < kParamCount && kParameters[i].tag != tag)
		++i;
	return i;
}

// The entry for a tag, or nullptr for a tag that is no parameter.
constexpr const ParamEntry* findParameter (ParamTag tag)
{
	const std::size_t i = parameterIndexOf (tag);
	return i < kParamCount ? &kParameters[i] : nullptr;
}

// The entry for a tag; the first entry for a tag that is no parameter.
constexpr const ParamEntry& parameter (ParamTag tag)
{
	const std::size_t i = parameterIndexOf (tag);
	return kParameters[i < kParamCount ? i : 0];
}

// Order of the values in the processor state stream (after its two leading words) and in the
// controller's reading of it.
inline constexpr std::array<ParamTag, 10> kStateOrder{kTagGain,     kTagVolume, kTagAttack, kTagRelease,  kTagRatio,
                                                      kTagHeadroom, kTagMix,    kTagBypass, kTagAutogain, kTagSize};

// A tag's position in kStateOrder, or kStateOrder.size () for a tag that is not in the state.
constexpr std::size_t stateIndexOf (ParamTag tag)
{
	std::size_t i = 0;
	while (i < kStateOrder.size () && kStateOrder[i] != tag)
		++i;
	return i;
}

// Order of the seven value lines of the preset text.
inline constexpr std::array<ParamTag, 7> kPresetOrder{kTagGain,  kTagAttack,   kTagRelease, kTagVolume,
                                                      kTagRatio, kTagHeadroom, kTagMix};

// A VST 3 preset carries the preset values as words of the processor state: each of them is stored.
constexpr bool presetValuesAreStored ()
{
	for (ParamTag tag : kPresetOrder)
		if (stateIndexOf (tag) == kStateOrder.size ())
			return false;
	return true;
}
static_assert (presetValuesAreStored (), "every preset value is in the processor state");

// Compile-time checks of the table: every parameter starts inside [0, 1], and the state holds
// every input parameter once.
constexpr bool tableIsConsistent ()
{
	std::size_t inputs = 0;
	for (const ParamEntry& p : kParameters)
	{
		if (!(p.defaultNormalized >= 0.0 && p.defaultNormalized <= 1.0))
			return false;
		if (!(p.processorInitial >= 0.0f && p.processorInitial <= 1.0f))
			return false;
		if (p.kind == ParamKind::OutputMeter)
			continue;
		++inputs;
		if (stateIndexOf (p.tag) == kStateOrder.size ())
			return false;
	}
	return inputs == kStateOrder.size ();
}
static_assert (tableIsConsistent (), "the parameter table starts in [0, 1] and its state order holds every input");

// The editor's window scale for a normalised Size value: k = int(2v + 0.49f); 1 -> 0.75,
// 2 -> 0.5, anything else full size.
inline double editorScaleForSize (double normalizedSize)
{
	const auto k = static_cast<std::int32_t> (2.0 * normalizedSize + 0.49f);
	if (k == 1)
		return 0.75;
	if (k == 2)
		return 0.5;
	return 1.0;
}

}  // namespace k39
