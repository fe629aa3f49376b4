// Two QuarterBandFilters (left and right) stepped together, one channel per vector lane.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/quarter_band_filter.h"

#if !defined(__SSE2__) && !defined(_M_X64)
#error "The sound path needs SSE2 (every x86-64 processor has it)."
#endif
#include <emmintrin.h>

namespace k39::dsp {

// The coefficients of a set, each repeated across both lanes.
struct PairCoefficients
{
	__m128d a[9];  // a[k] = A[k] for k = 1 .. 8
	__m128d b[5];

	explicit PairCoefficients (const FilterCoefficients& c)
	{
		a[0] = _mm_setzero_pd ();
		for (int k = 1; k <= 8; ++k)
			a[k] = _mm_set1_pd (c.a[k]);
		for (int k = 0; k < 5; ++k)
			b[k] = _mm_set1_pd (c.b[k]);
	}
};

// The same sum as QuarterBandFilter::step, in the same order, for both lanes.
class QuarterBandFilterPair
{
public:
	K39_ALWAYS_INLINE __m128d step (__m128d x0, __m128d d, const PairCoefficients& c)
	{
		const __m128d* const x = xs + newest;  // x[0] is the most recent input pair
		const __m128d* const y = ys + newest;
		__m128d sum = _mm_mul_pd (c.a[1], y[0]);
		for (int k = 2; k <= 8; ++k)
			sum = _mm_add_pd (sum, _mm_mul_pd (c.a[k], y[k - 1]));
		sum = _mm_add_pd (sum, d);
		sum = _mm_add_pd (sum, _mm_mul_pd (c.b[0], _mm_add_pd (x0, x[7])));
		sum = _mm_add_pd (sum, _mm_mul_pd (c.b[1], _mm_add_pd (x[0], x[6])));
		sum = _mm_add_pd (sum, _mm_mul_pd (c.b[2], _mm_add_pd (x[1], x[5])));
		sum = _mm_add_pd (sum, _mm_mul_pd (c.b[3], _mm_add_pd (x[2], x[4])));
		sum = _mm_add_pd (sum, _mm_mul_pd (c.b[4], x[3]));
		newest = (newest + 7) & 7;
		xs[newest] = xs[newest + 8] = x0;
		ys[newest] = ys[newest + 8] = sum;
		return sum;
	}

	// The same step for an input that is zero on three steps out of four, as in four-times
	// interpolation: only on Phase 0 is x0 the new sample. Every other history value is then
	// an exact zero, and its products are left out. That gives the same bits: after d is added
	// the running sum is either non-zero or +0, and adding a zero product (of either sign) to it
	// changes nothing. Valid only if the history has followed that pattern from the start and
	// the B coefficients are finite (a zero times an infinite coefficient would be NaN).
	template <int Phase>
	K39_ALWAYS_INLINE __m128d sparseStep (__m128d x0, __m128d d, const PairCoefficients& c)
	{
		static_assert (Phase >= 0 && Phase < 4, "four phases");
		const __m128d* const x = xs + newest;
		const __m128d* const y = ys + newest;
		__m128d sum = _mm_mul_pd (c.a[1], y[0]);
		for (int k = 2; k <= 8; ++k)
			sum = _mm_add_pd (sum, _mm_mul_pd (c.a[k], y[k - 1]));
		sum = _mm_add_pd (sum, d);
		if (Phase == 0)
		{
			// x[3] and x[7] are the previous samples; x[0..2] and x[4..6] are zero.
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[0], _mm_add_pd (x0, x[7])));
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[4], x[3]));
		}
		else if (Phase == 1)
		{
			// x[0] and x[4]; x0, x[6] and the rest are zero.
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[1], x[0]));
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[3], x[4]));
		}
		else if (Phase == 2)
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[2], _mm_add_pd (x[1], x[5])));
		else
		{
			// x[2] and x[6].
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[1], x[6]));
			sum = _mm_add_pd (sum, _mm_mul_pd (c.b[3], x[2]));
		}
		newest = (newest + 7) & 7;
		xs[newest] = xs[newest + 8] = x0;
		ys[newest] = ys[newest + 8] = sum;
		return sum;
	}

private:
	__m128d xs[16] = {};
	__m128d ys[16] = {};
	unsigned newest = 0;
};

}  // namespace k39::dsp
