// The vector operations the sound path uses, as SSE2 instructions (every x86-64 processor has
// them). dsp/simd_portable.h is the plain C++ twin with the same names and the same bits.
#pragma once

#include "dsp/always_inline.h"

#include <emmintrin.h>

#include <cstdint>

namespace k39::dsp::simd_sse2 {

using f32x4 = __m128;
using f64x2 = __m128d;
using i32x4 = __m128i;

constexpr int shuffleMask (int d, int c, int b, int a) { return (d << 6) | (c << 4) | (b << 2) | a; }

K39_ALWAYS_INLINE f32x4 setzero_ps () { return _mm_setzero_ps (); }
K39_ALWAYS_INLINE f32x4 set1_ps (float x) { return _mm_set1_ps (x); }
K39_ALWAYS_INLINE f32x4 set_ss (float x) { return _mm_set_ss (x); }
K39_ALWAYS_INLINE f32x4 setr_ps (float a, float b, float c, float d) { return _mm_setr_ps (a, b, c, d); }
K39_ALWAYS_INLINE float cvtss_f32 (f32x4 a) { return _mm_cvtss_f32 (a); }
K39_ALWAYS_INLINE void store_ps (float* p, f32x4 a) { _mm_store_ps (p, a); }
K39_ALWAYS_INLINE f64x2 setzero_pd () { return _mm_setzero_pd (); }
K39_ALWAYS_INLINE f64x2 set1_pd (double x) { return _mm_set1_pd (x); }
K39_ALWAYS_INLINE f64x2 set_pd (double high, double low) { return _mm_set_pd (high, low); }
K39_ALWAYS_INLINE i32x4 setr_epi32 (int32_t a, int32_t b, int32_t c, int32_t d) { return _mm_setr_epi32 (a, b, c, d); }
K39_ALWAYS_INLINE i32x4 set1_epi32 (int32_t a) { return _mm_set1_epi32 (a); }
K39_ALWAYS_INLINE int32_t cvtsi128_si32 (i32x4 a) { return _mm_cvtsi128_si32 (a); }

K39_ALWAYS_INLINE f32x4 add_ps (f32x4 a, f32x4 b) { return _mm_add_ps (a, b); }
K39_ALWAYS_INLINE f32x4 sub_ps (f32x4 a, f32x4 b) { return _mm_sub_ps (a, b); }
K39_ALWAYS_INLINE f32x4 mul_ps (f32x4 a, f32x4 b) { return _mm_mul_ps (a, b); }
K39_ALWAYS_INLINE f32x4 div_ps (f32x4 a, f32x4 b) { return _mm_div_ps (a, b); }
K39_ALWAYS_INLINE f32x4 min_ps (f32x4 a, f32x4 b) { return _mm_min_ps (a, b); }
K39_ALWAYS_INLINE f32x4 max_ps (f32x4 a, f32x4 b) { return _mm_max_ps (a, b); }
K39_ALWAYS_INLINE f64x2 add_pd (f64x2 a, f64x2 b) { return _mm_add_pd (a, b); }
K39_ALWAYS_INLINE f64x2 sub_pd (f64x2 a, f64x2 b) { return _mm_sub_pd (a, b); }
K39_ALWAYS_INLINE f64x2 mul_pd (f64x2 a, f64x2 b) { return _mm_mul_pd (a, b); }
K39_ALWAYS_INLINE f64x2 min_pd (f64x2 a, f64x2 b) { return _mm_min_pd (a, b); }
K39_ALWAYS_INLINE f64x2 max_pd (f64x2 a, f64x2 b) { return _mm_max_pd (a, b); }
K39_ALWAYS_INLINE i32x4 and_si128 (i32x4 a, i32x4 b) { return _mm_and_si128 (a, b); }
K39_ALWAYS_INLINE i32x4 add_epi32 (i32x4 a, i32x4 b) { return _mm_add_epi32 (a, b); }

K39_ALWAYS_INLINE f32x4 cmple_ps (f32x4 a, f32x4 b) { return _mm_cmple_ps (a, b); }
K39_ALWAYS_INLINE int movemask_ps (f32x4 a) { return _mm_movemask_ps (a); }
K39_ALWAYS_INLINE i32x4 cmpgt_epi32 (i32x4 a, i32x4 b) { return _mm_cmpgt_epi32 (a, b); }
K39_ALWAYS_INLINE f32x4 and_ps (f32x4 a, f32x4 b) { return _mm_and_ps (a, b); }
K39_ALWAYS_INLINE f32x4 or_ps (f32x4 a, f32x4 b) { return _mm_or_ps (a, b); }
K39_ALWAYS_INLINE f32x4 andnot_ps (f32x4 a, f32x4 b) { return _mm_andnot_ps (a, b); }
K39_ALWAYS_INLINE f32x4 castsi128_ps (i32x4 a) { return _mm_castsi128_ps (a); }
K39_ALWAYS_INLINE i32x4 castps_si128 (f32x4 a) { return _mm_castps_si128 (a); }
K39_ALWAYS_INLINE i32x4 castpd_si128 (f64x2 a) { return _mm_castpd_si128 (a); }
K39_ALWAYS_INLINE f32x4 castpd_ps (f64x2 a) { return _mm_castpd_ps (a); }
K39_ALWAYS_INLINE f64x2 castps_pd (f32x4 a) { return _mm_castps_pd (a); }

template <int Mask>
K39_ALWAYS_INLINE f32x4 shuffle_ps (f32x4 a, f32x4 b)
{
	return _mm_shuffle_ps (a, b, Mask);
}
template <int Mask>
K39_ALWAYS_INLINE i32x4 shuffle_epi32 (i32x4 a)
{
	return _mm_shuffle_epi32 (a, Mask);
}
K39_ALWAYS_INLINE f32x4 unpacklo_ps (f32x4 a, f32x4 b) { return _mm_unpacklo_ps (a, b); }
K39_ALWAYS_INLINE f32x4 unpackhi_ps (f32x4 a, f32x4 b) { return _mm_unpackhi_ps (a, b); }
K39_ALWAYS_INLINE f32x4 movelh_ps (f32x4 a, f32x4 b) { return _mm_movelh_ps (a, b); }
K39_ALWAYS_INLINE f32x4 movehl_ps (f32x4 a, f32x4 b) { return _mm_movehl_ps (a, b); }
K39_ALWAYS_INLINE f32x4 move_ss (f32x4 a, f32x4 b) { return _mm_move_ss (a, b); }
K39_ALWAYS_INLINE i32x4 unpacklo_epi64 (i32x4 a, i32x4 b) { return _mm_unpacklo_epi64 (a, b); }
K39_ALWAYS_INLINE i32x4 loadl_epi64 (const i32x4* p) { return _mm_loadl_epi64 (p); }
// Four floats from a 16-byte aligned address.
K39_ALWAYS_INLINE f32x4 load_ps (const float* p) { return _mm_load_ps (p); }
// Two doubles from a 16-byte aligned address.
K39_ALWAYS_INLINE f64x2 load_pd (const double* p) { return _mm_load_pd (p); }
K39_ALWAYS_INLINE void storel_epi64 (i32x4* p, i32x4 a) { _mm_storel_epi64 (p, a); }

K39_ALWAYS_INLINE f64x2 cvtps_pd (f32x4 a) { return _mm_cvtps_pd (a); }
K39_ALWAYS_INLINE f32x4 cvtpd_ps (f64x2 a) { return _mm_cvtpd_ps (a); }
K39_ALWAYS_INLINE i32x4 cvttps_epi32 (f32x4 a) { return _mm_cvttps_epi32 (a); }
K39_ALWAYS_INLINE f32x4 cvtepi32_ps (i32x4 a) { return _mm_cvtepi32_ps (a); }

}  // namespace k39::dsp::simd_sse2
