// The vector operations the sound path uses, in plain C++: lane by lane the same IEEE
// operations as the SSE2 instructions of the same names (including their answers for NaN, for
// out-of-range conversions and for signed zeros), so that a kernel built on either gives the
// same bits. Used on processors without SSE2 and, with K39_PORTABLE_KERNEL, on x86 too.
#pragma once

#include "dsp/always_inline.h"
#include "dsp/bit_cast.h"

#include <cstdint>
#include <cstring>

namespace k39::dsp::simd_portable {

struct f32x4
{
	float v[4];
};
struct f64x2
{
	double v[2];
};
struct i32x4
{
	int32_t v[4];
};

constexpr int shuffleMask (int d, int c, int b, int a) { return (d << 6) | (c << 4) | (b << 2) | a; }

namespace detail {
K39_ALWAYS_INLINE uint32_t bits (float x) { return bitCast<uint32_t> (x); }
K39_ALWAYS_INLINE float fromBits (uint32_t b) { return bitCast<float> (b); }
template <typename F>
K39_ALWAYS_INLINE f32x4 map (f32x4 a, f32x4 b, F f)
{
	return {{f (a.v[0], b.v[0]), f (a.v[1], b.v[1]), f (a.v[2], b.v[2]), f (a.v[3], b.v[3])}};
}
template <typename F>
K39_ALWAYS_INLINE f32x4 mapBits (f32x4 a, f32x4 b, F f)
{
	f32x4 r;
	for (int i = 0; i < 4; ++i)
		r.v[i] = fromBits (f (bits (a.v[i]), bits (b.v[i])));
	return r;
}
}  // namespace detail

// Construction and lane access.
K39_ALWAYS_INLINE f32x4 setzero_ps () { return {{0.0f, 0.0f, 0.0f, 0.0f}}; }
K39_ALWAYS_INLINE f32x4 set1_ps (float x) { return {{x, x, x, x}}; }
K39_ALWAYS_INLINE f32x4 set_ss (float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
K39_ALWAYS_INLINE f32x4 setr_ps (float a, float b, float c, float d) { return {{a, b, c, d}}; }
K39_ALWAYS_INLINE float cvtss_f32 (f32x4 a) { return a.v[0]; }
K39_ALWAYS_INLINE void store_ps (float* p, f32x4 a) { std::memcpy (p, a.v, sizeof a.v); }
K39_ALWAYS_INLINE f64x2 setzero_pd () { return {{0.0, 0.0}}; }
K39_ALWAYS_INLINE f64x2 set1_pd (double x) { return {{x, x}}; }
K39_ALWAYS_INLINE f64x2 set_pd (double high, double low) { return {{low, high}}; }
K39_ALWAYS_INLINE i32x4 setr_epi32 (int32_t a, int32_t b, int32_t c, int32_t d) { return {{a, b, c, d}}; }
K39_ALWAYS_INLINE i32x4 set1_epi32 (int32_t a) { return {{a, a, a, a}}; }
K39_ALWAYS_INLINE int32_t cvtsi128_si32 (i32x4 a) { return a.v[0]; }

// Arithmetic, lane by lane.
K39_ALWAYS_INLINE f32x4 add_ps (f32x4 a, f32x4 b)
{
	return detail::map (a, b, [] (float x, float y) { return x + y; });
}
K39_ALWAYS_INLINE f32x4 sub_ps (f32x4 a, f32x4 b)
{
	return detail::map (a, b, [] (float x, float y) { return x - y; });
}
K39_ALWAYS_INLINE f32x4 mul_ps (f32x4 a, f32x4 b)
{
	return detail::map (a, b, [] (float x, float y) { return x * y; });
}
K39_ALWAYS_INLINE f32x4 div_ps (f32x4 a, f32x4 b)
{
	return detail::map (a, b, [] (float x, float y) { return x / y; });
}
// The second operand whenever the comparison fails: for NaN in either operand and for zeros.
K39_ALWAYS_INLINE f32x4 min_ps (f32x4 a, f32x4 b)
{
	return detail::map (a, b, [] (float x, float y) { return x < y ? x : y; });
}
K39_ALWAYS_INLINE f32x4 max_ps (f32x4 a, f32x4 b)
{
	return detail::map (a, b, [] (float x, float y) { return x > y ? x : y; });
}
K39_ALWAYS_INLINE f64x2 add_pd (f64x2 a, f64x2 b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}}; }
K39_ALWAYS_INLINE f64x2 sub_pd (f64x2 a, f64x2 b) { return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}}; }
K39_ALWAYS_INLINE f64x2 mul_pd (f64x2 a, f64x2 b) { return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}}; }
// As min_ps and max_ps: the second operand whenever the comparison fails.
K39_ALWAYS_INLINE f64x2 min_pd (f64x2 a, f64x2 b)
{
	return {{a.v[0] < b.v[0] ? a.v[0] : b.v[0], a.v[1] < b.v[1] ? a.v[1] : b.v[1]}};
}
K39_ALWAYS_INLINE f64x2 max_pd (f64x2 a, f64x2 b)
{
	return {{a.v[0] > b.v[0] ? a.v[0] : b.v[0], a.v[1] > b.v[1] ? a.v[1] : b.v[1]}};
}

// Integer lanes; the sum wraps around modulo 2^32.
K39_ALWAYS_INLINE i32x4 and_si128 (i32x4 a, i32x4 b)
{
	i32x4 r;
	for (int i = 0; i < 4; ++i)
		r.v[i] = a.v[i] & b.v[i];
	return r;
}
K39_ALWAYS_INLINE i32x4 add_epi32 (i32x4 a, i32x4 b)
{
	i32x4 r;
	for (int i = 0; i < 4; ++i)
		r.v[i] = static_cast<int32_t> (static_cast<uint32_t> (a.v[i]) + static_cast<uint32_t> (b.v[i]));
	return r;
}

// Comparisons give all-ones or all-zero lanes; NaN compares false.
K39_ALWAYS_INLINE f32x4 cmple_ps (f32x4 a, f32x4 b)
{
	f32x4 r;
	for (int i = 0; i < 4; ++i)
		r.v[i] = detail::fromBits (a.v[i] <= b.v[i] ? 0xffffffffu : 0u);
	return r;
}
// Signed comparison.
K39_ALWAYS_INLINE i32x4 cmpgt_epi32 (i32x4 a, i32x4 b)
{
	i32x4 r;
	for (int i = 0; i < 4; ++i)
		r.v[i] = a.v[i] > b.v[i] ? -1 : 0;
	return r;
}
K39_ALWAYS_INLINE int movemask_ps (f32x4 a)
{
	int m = 0;
	for (int i = 0; i < 4; ++i)
		m |= static_cast<int> (detail::bits (a.v[i]) >> 31) << i;
	return m;
}
K39_ALWAYS_INLINE f32x4 and_ps (f32x4 a, f32x4 b)
{
	return detail::mapBits (a, b, [] (uint32_t x, uint32_t y) { return x & y; });
}
K39_ALWAYS_INLINE f32x4 or_ps (f32x4 a, f32x4 b)
{
	return detail::mapBits (a, b, [] (uint32_t x, uint32_t y) { return x | y; });
}
K39_ALWAYS_INLINE f32x4 andnot_ps (f32x4 a, f32x4 b)
{
	return detail::mapBits (a, b, [] (uint32_t x, uint32_t y) { return ~x & y; });
}
K39_ALWAYS_INLINE f32x4 castsi128_ps (i32x4 a) { return bitCast<f32x4> (a); }
K39_ALWAYS_INLINE i32x4 castps_si128 (f32x4 a) { return bitCast<i32x4> (a); }
K39_ALWAYS_INLINE i32x4 castpd_si128 (f64x2 a) { return bitCast<i32x4> (a); }
K39_ALWAYS_INLINE f32x4 castpd_ps (f64x2 a) { return bitCast<f32x4> (a); }
K39_ALWAYS_INLINE f64x2 castps_pd (f32x4 a) { return bitCast<f64x2> (a); }

// Rearranging lanes.
template <int Mask>
K39_ALWAYS_INLINE f32x4 shuffle_ps (f32x4 a, f32x4 b)
{
	return {{a.v[Mask & 3], a.v[(Mask >> 2) & 3], b.v[(Mask >> 4) & 3], b.v[(Mask >> 6) & 3]}};
}
template <int Mask>
K39_ALWAYS_INLINE i32x4 shuffle_epi32 (i32x4 a)
{
	return {{a.v[Mask & 3], a.v[(Mask >> 2) & 3], a.v[(Mask >> 4) & 3], a.v[(Mask >> 6) & 3]}};
}
K39_ALWAYS_INLINE f32x4 unpacklo_ps (f32x4 a, f32x4 b) { return {{a.v[0], b.v[0], a.v[1], b.v[1]}}; }
K39_ALWAYS_INLINE f32x4 unpackhi_ps (f32x4 a, f32x4 b) { return {{a.v[2], b.v[2], a.v[3], b.v[3]}}; }
K39_ALWAYS_INLINE f32x4 movelh_ps (f32x4 a, f32x4 b) { return {{a.v[0], a.v[1], b.v[0], b.v[1]}}; }
K39_ALWAYS_INLINE f32x4 movehl_ps (f32x4 a, f32x4 b) { return {{b.v[2], b.v[3], a.v[2], a.v[3]}}; }
K39_ALWAYS_INLINE f32x4 move_ss (f32x4 a, f32x4 b) { return {{b.v[0], a.v[1], a.v[2], a.v[3]}}; }
K39_ALWAYS_INLINE i32x4 unpacklo_epi64 (i32x4 a, i32x4 b) { return {{a.v[0], a.v[1], b.v[0], b.v[1]}}; }
K39_ALWAYS_INLINE i32x4 loadl_epi64 (const i32x4* p)
{
	i32x4 r{{0, 0, 0, 0}};
	std::memcpy (r.v, p, 8);
	return r;
}
K39_ALWAYS_INLINE void storel_epi64 (i32x4* p, i32x4 a) { std::memcpy (p, a.v, 8); }
K39_ALWAYS_INLINE f32x4 load_ps (const float* p)
{
	f32x4 r;
	std::memcpy (r.v, p, sizeof r.v);
	return r;
}
K39_ALWAYS_INLINE f64x2 load_pd (const double* p)
{
	f64x2 r;
	std::memcpy (r.v, p, sizeof r.v);
	return r;
}

// Conversions, rounding to nearest; truncation answers 0x80000000 when out of range or NaN.
K39_ALWAYS_INLINE f64x2 cvtps_pd (f32x4 a) { return {{static_cast<double> (a.v[0]), static_cast<double> (a.v[1])}}; }
K39_ALWAYS_INLINE f32x4 cvtpd_ps (f64x2 a)
{
	return {{static_cast<float> (a.v[0]), static_cast<float> (a.v[1]), 0.0f, 0.0f}};
}
K39_ALWAYS_INLINE i32x4 cvttps_epi32 (f32x4 a)
{
	i32x4 r;
	for (int i = 0; i < 4; ++i)
		r.v[i] = a.v[i] > -2147483904.0f && a.v[i] < 2147483648.0f ? static_cast<int32_t> (a.v[i]) : INT32_MIN;
	return r;
}
K39_ALWAYS_INLINE f32x4 cvtepi32_ps (i32x4 a)
{
	return {{static_cast<float> (a.v[0]), static_cast<float> (a.v[1]), static_cast<float> (a.v[2]),
	         static_cast<float> (a.v[3])}};
}

}  // namespace k39::dsp::simd_portable
