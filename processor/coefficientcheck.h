// The check a received coefficient set must pass before the sound path uses it.
#pragma once

#include "dsp/quarter_band_filter.h"

namespace k39 {

// True when the set keeps the sound path finite: every value is finite and the filter's impulse
// response dies away with a bounded sum of magnitudes. Then any input the kernel admits (at most
// 10^6 in magnitude) stays far inside double and single precision through both filters; an
// unstable or absurdly loud set would drive the filter histories to infinity and leave the
// instance silent or not a number for the rest of its life.
//
// The sets every instance receives on creation (the all-zero set and the designed set) are
// recognised bit for bit and accepted without running the filter: the response computation is
// most of what creating an instance costs. Any other set gets the full check.
bool isUsableCoefficientSet (const dsp::FilterCoefficients& set);

// The full check alone, without recognising the known sets.
bool passesResponseCheck (const dsp::FilterCoefficients& set);

// True when the two sets hold the same twenty values bit for bit.
bool sameCoefficientBits (const dsp::FilterCoefficients& x, const dsp::FilterCoefficients& y);

}  // namespace k39
