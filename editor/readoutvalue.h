// The figures of the value readouts: what a control does, in the units an engineer thinks in
// (Gain and Volume as the dB of the gain the sound path applies, Attack and Release as the
// envelope's time constant at the host's rate, Headroom and Mix in percent, Size as the window's
// share of full size, Ratio as its lit buttons), worked out from the sound path's own laws; and a
// typed figure back to the parameter's normalised value. No toolkit.
#pragma once

#include "shared/parameters.h"

#include <optional>
#include <string>
#include <string_view>

namespace k39 {

// The figure with its unit for a normalised value: "+5.8 dB", "2.31 ms", "1.13 s", "70.0 %",
// "75 %", "I + III". Empty for a parameter without a readout.
std::string readoutFigure (const ParamEntry& parameter, double normalized, double sampleRate);

// The name of a ratio combination: its lit buttons, lowest first ("I + III"), or "off".
std::string combinationName (int combination);

// The normalised value for a figure typed in the readout's units: a number, optionally followed by
// the unit ("-6", "-6 dB", "12 ms", "0.3 s", "45 %"); a time without a unit is in the unit the
// readout shows for `currentNormalized`. A figure beyond the range is limited to it (Size to the
// nearest of its three scales). Nothing for text that is no such figure, and for a parameter
// without a readout or the ratio buttons.
std::optional<double> normalizedForFigure (const ParamEntry& parameter, std::string_view typed,
                                           double currentNormalized, double sampleRate);

// The readout's figures as numbers, in dB or seconds, as readoutFigure rounds them for showing.
double inputGainDecibels (double normalized);
double outputVolumeDecibels (double normalized);
double attackSeconds (double normalized, double sampleRate);
double releaseSeconds (double normalized, double sampleRate);

}  // namespace k39
