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

struct ParamSpec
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
};

inline constexpr std::size_t kParamCount = 13;

// In order of creation: the position is the index under which the host enumerates them.
inline constexpr std::array<ParamSpec, kParamCount> kParameters{{
    {kTagVuPPMIn, "VuPPMIn", ParamKind::OutputMeter, nullptr, 0, 1, 0, 0.0, 0, kFlagReadOnly, 0, 0.0f},
    {kTagVuPPMOut, "VuPPMOut", ParamKind::OutputMeter, nullptr, 0, 1, 0, 0.0, 0, kFlagReadOnly, 0, 0.0f},
    {kTagGain, "Gain", ParamKind::Ranged, "%", 0, 100, 50, 0.5, 0, kFlagAutomatable, 2, 0.5f},
    {kTagVolume, "Volume", ParamKind::Ranged, "%", 0, 100, 50, 0.5, 0, kFlagAutomatable, 2, 0.5f},
    {kTagAttack, "Attack", ParamKind::Ranged, "%", 0, 100, 70, 0.7, 0, kFlagAutomatable, 2, 0.7f},
    {kTagRelease, "Release", ParamKind::Ranged, "%", 0, 100, 40, 0.4, 0, kFlagAutomatable, 2, 0.4f},
    {kTagRatio, "Ratio", ParamKind::Ranged, "", 0, 100, 4, 0.04, 0, kFlagAutomatable, 2, 0.04f},
    {kTagHeadroom, "Headroom", ParamKind::Ranged, "", 0, 100, 100, 1.0, 0, kFlagAutomatable, 2, 1.0f},
    {kTagMix, "Mix", ParamKind::Ranged, "", 0, 100, 100, 1.0, 0, kFlagAutomatable, 2, 1.0f},
    {kTagBypass, "Bypass", ParamKind::Switch, nullptr, 0, 1, 0, 0.0, 1, kFlagAutomatable | kFlagBypass, 0, 0.0f},
    {kTagAutogain, "Autogain", ParamKind::Ranged, "", 0, 100, 0, 0.0, 0, kFlagAutomatable, 0, 1.0f},
    {kTagSize, "Size", ParamKind::Ranged, "", 0, 100, 0, 0.0, 0, kFlagAutomatable, 2, 0.5f},
    {kTagGROut, "GROut", ParamKind::OutputMeter, nullptr, 0, 1, 0, 0.0, 0, kFlagReadOnly, 0, 0.0f},
}};

// The entry for a tag, or nullptr for a tag that is no parameter.
constexpr const ParamSpec* findParameter (ParamTag tag)
{
	for (const auto& p : kParameters)
		if (p.tag == tag)
			return &p;
	return nullptr;
}

constexpr const ParamSpec& parameter (ParamTag tag)
{
	const ParamSpec* p = findParameter (tag);
	return p ? *p : kParameters[0];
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
