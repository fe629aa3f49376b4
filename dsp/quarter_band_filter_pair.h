// Two QuarterBandFilters (left and right) stepped together, one channel per vector lane.
#pragma once

#include "dsp/quarter_band_filter.h"

#if !defined(__SSE2__) && !defined(_M_X64)
#error "The sound path needs SSE2 (every x86-64 processor has it)."
#endif
#include <emmintrin.h>

namespace k39::dsp {

// The coefficients of a set, each repeated across both lanes.
struct PairCoefficients
{
	__m128d a[9]; // a[k] = A[k] for k = 1 .. 8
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
	__m128d step (__m128d x0, __m128d d, const PairCoefficients& c)
	{
		const __m128d* const x = xs + newest; // x[0] is the most recent input pair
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

private:
	__m128d xs[16] = {};
	__m128d ys[16] = {};
	unsigned newest = 0;
};

} // namespace k39::dsp
