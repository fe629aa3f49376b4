// Scoped flush-to-zero for the kernel.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define K39_DSP_HAS_MXCSR 1
#elif defined(__aarch64__) && defined(__GNUC__)
#include <cstdint>
#define K39_DSP_HAS_FPCR 1
#endif

namespace k39::dsp {

// Several states of the path decay towards zero and then sit on the smallest subnormal values
// (the envelope at a release coefficient near 1 rounds back onto itself, the DC removal settles
// below the smallest normal value). Every operation on such a value costs a microcode assist,
// which made silence several times slower than music. Flushing them is safe for the output:
// they only ever meet values that are larger by twenty orders of magnitude and more, which
// absorb them whole, so no output bit depends on them (the reference tests check this on
// silence and decays). Normal numbers are computed exactly as before. The caller's mode is
// restored on exit. On 64-bit ARM the FZ bit does the same (subnormal inputs and results of
// single- and double-precision operations become zero), so both give the same bits.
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
#elif defined(K39_DSP_HAS_FPCR)
	DenormalGuard ()
	{
		__asm__ __volatile__("mrs %0, fpcr" : "=r"(saved));
		const uint64_t flushing = saved | kFlushToZero;
		__asm__ __volatile__("msr fpcr, %0" : : "r"(flushing));
	}
	~DenormalGuard () { __asm__ __volatile__("msr fpcr, %0" : : "r"(saved)); }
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
#elif defined(K39_DSP_HAS_FPCR)
	static constexpr uint64_t kFlushToZero = uint64_t{1} << 24;
	uint64_t saved;
#endif
};

}  // namespace k39::dsp
