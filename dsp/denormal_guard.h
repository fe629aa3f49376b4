// Scoped flush-to-zero for the kernel.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define K39_DSP_HAS_MXCSR 1
#endif

namespace k39::dsp {

// Several states of the path decay towards zero and then sit on the smallest subnormal values
// (the envelope at a release coefficient near 1 rounds back onto itself, the DC removal settles
// below the smallest normal value). Every operation on such a value costs a microcode assist,
// which made silence several times slower than music. Flushing them is safe for the output:
// they only ever meet values that are larger by twenty orders of magnitude and more, which
// absorb them whole, so no output bit depends on them (the reference tests check this on
// silence and decays). Normal numbers are computed exactly as before. The caller's mode is
// restored on exit.
class DenormalGuard
{
public:
#ifdef K39_DSP_HAS_MXCSR
	DenormalGuard ()
	    : saved (_mm_getcsr ())
	{
		_mm_setcsr (saved | kFlushToZero | kDenormalsAreZero);
	}
	~DenormalGuard () { _mm_setcsr (saved); }
#else
	DenormalGuard () = default;
#endif
	DenormalGuard (const DenormalGuard&) = delete;
	DenormalGuard& operator= (const DenormalGuard&) = delete;

private:
#ifdef K39_DSP_HAS_MXCSR
	static constexpr unsigned kFlushToZero = 0x8000;
	static constexpr unsigned kDenormalsAreZero = 0x0040;
	unsigned saved;
#endif
};

}  // namespace k39::dsp
