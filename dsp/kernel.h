// The channel kernel: runs one block of one or two channels through the whole sound path.
#pragma once

#include "dsp/dsp_state.h"

#include <cstdint>

namespace k39::dsp {

// With one channel both paths read channel 0 and both write it (the right result remains).
// Channels beyond the second are neither read nor written. Input and output may be the same
// buffers. A non-finite input sample is processed as 0.
KernelResult processKernel32 (DspState& state, const float* const* inputs, float* const* outputs, int32_t numChannels,
                              int32_t numSamples);
// The same for double buffers: inputs are rounded to single precision, results widened.
KernelResult processKernel64 (DspState& state, const double* const* inputs, double* const* outputs, int32_t numChannels,
                              int32_t numSamples);

}  // namespace k39::dsp
