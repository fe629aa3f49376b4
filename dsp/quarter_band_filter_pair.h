// Two QuarterBandFilters (left and right) stepped together, one channel per vector lane.
#pragma once

#include "dsp/always_inline.h"

#include "dsp/quarter_band_filter.h"

#include "dsp/simd.h"

namespace k39::dsp {

// The coefficients of a set, each repeated across both lanes.
struct PairCoefficients
{
	simd::f64x2 a[9];  // a[k] = A[k] for k = 1 .. 8
	simd::f64x2 b[5];

	explicit PairCoefficients (const FilterCoefficients& c)
	{
		a[0] = simd::setzero_pd ();
		for (int k = 1; k <= 8; ++k)
			a[k] = simd::set1_pd (c.a[k]);
		for (int k = 0; k < 5; ++k)
			b[k] = simd::set1_pd (c.b[k]);
	}
};

// The same sum as QuarterBandFilter::step, in the same order, for both lanes.
class QuarterBandFilterPair
{
public:
	K39_ALWAYS_INLINE simd::f64x2 step (simd::f64x2 x0, simd::f64x2 d, const PairCoefficients& c)
	{
		const simd::f64x2* const x = xs + newest;  // x[0] is the most recent input pair
		const simd::f64x2* const y = ys + newest;
		simd::f64x2 sum = simd::mul_pd (c.a[1], y[0]);
		for (int k = 2; k <= 8; ++k)
			sum = simd::add_pd (sum, simd::mul_pd (c.a[k], y[k - 1]));
		sum = simd::add_pd (sum, d);
		sum = simd::add_pd (sum, simd::mul_pd (c.b[0], simd::add_pd (x0, x[7])));
		sum = simd::add_pd (sum, simd::mul_pd (c.b[1], simd::add_pd (x[0], x[6])));
		sum = simd::add_pd (sum, simd::mul_pd (c.b[2], simd::add_pd (x[1], x[5])));
		sum = simd::add_pd (sum, simd::mul_pd (c.b[3], simd::add_pd (x[2], x[4])));
		sum = simd::add_pd (sum, simd::mul_pd (c.b[4], x[3]));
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
	K39_ALWAYS_INLINE simd::f64x2 sparseStep (simd::f64x2 x0, simd::f64x2 d, const PairCoefficients& c)
	{
		static_assert (Phase >= 0 && Phase < 4, "four phases");
		const simd::f64x2* const x = xs + newest;
		const simd::f64x2* const y = ys + newest;
		simd::f64x2 sum = simd::mul_pd (c.a[1], y[0]);
		for (int k = 2; k <= 8; ++k)
			sum = simd::add_pd (sum, simd::mul_pd (c.a[k], y[k - 1]));
		sum = simd::add_pd (sum, d);
		if (Phase == 0)
		{
			// x[3] and x[7] are the previous samples; x[0..2] and x[4..6] are zero.
			sum = simd::add_pd (sum, simd::mul_pd (c.b[0], simd::add_pd (x0, x[7])));
			sum = simd::add_pd (sum, simd::mul_pd (c.b[4], x[3]));
		}
		else if (Phase == 1)
		{
			// x[0] and x[4]; x0, x[6] and the rest are zero.
			sum = simd::add_pd (sum, simd::mul_pd (c.b[1], x[0]));
			sum = simd::add_pd (sum, simd::mul_pd (c.b[3], x[4]));
		}
		else if (Phase == 2)
			sum = simd::add_pd (sum, simd::mul_pd (c.b[2], simd::add_pd (x[1], x[5])));
		else
		{
			// x[2] and x[6].
			sum = simd::add_pd (sum, simd::mul_pd (c.b[1], x[6]));
			sum = simd::add_pd (sum, simd::mul_pd (c.b[3], x[2]));
		}
		newest = (newest + 7) & 7;
		xs[newest] = xs[newest + 8] = x0;
		ys[newest] = ys[newest + 8] = sum;
		return sum;
	}

private:
	simd::f64x2 xs[16] = {};
	simd::f64x2 ys[16] = {};
	unsigned newest = 0;
};

}  // namespace k39::dsp
