// The vector operations of the sound path: SSE2 instructions on x86 (the fast path), their
// plain C++ twin elsewhere or when built with K39_PORTABLE_KERNEL. Both give the same bits.
#pragma once

#include "dsp/simd_portable.h"

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(K39_PORTABLE_KERNEL)
#include "dsp/simd_sse2.h"
#define K39_KERNEL_SSE2 1
namespace k39::dsp {
namespace simd = simd_sse2;
}
#else
namespace k39::dsp {
namespace simd = simd_portable;
}
#endif
