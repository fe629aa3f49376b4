// The check a received coefficient set must pass before the sound path uses it.
#pragma once

#include "dsp/quarter_band_filter.h"

namespace k39 {

// True when the set keeps the sound path finite: every value is finite and the filter's impulse
// response dies away with a bounded sum of magnitudes. Then any input the kernel admits (at most
// 10^6 in magnitude) stays far inside double and single precision through both filters; an
// unstable or absurdly loud set would drive the filter histories to infinity and leave the
// instance silent or not a number for the rest of its life.
bool isUsableCoefficientSet (const dsp::FilterCoefficients& set);

}  // namespace k39
