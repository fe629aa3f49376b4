// The oversampling filter alone, with the committed coefficient set.
#include "dsp/quarter_band_filter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace k39::test {
namespace {

using dsp::FilterCoefficients;
using dsp::QuarterBandFilter;

std::vector<double> impulseResponse (const FilterCoefficients& c, int length, double guard = 0.0)
{
	QuarterBandFilter f;
	std::vector<double> h;
	for (int n = 0; n < length; ++n)
		h.push_back (f.step (n == 0 ? 1.0 : 0.0, guard, c));
	return h;
}

TEST (QuarterBandFilter, ImpulseResponseIsTheOrderEightDifferenceEquation)
{
	// Written out with the full numerator b_0..b_8 (b_k = b_(8-k)) and denominator a_1..a_8.
	const FilterCoefficients c = committedCoefficients ();
	double b[9], a[9];
	for (int k = 0; k <= 8; ++k)
	{
		b[k] = c.b[k <= 4 ? k : 8 - k];
		a[k] = k == 0 ? 1.0 : -c.a[k];
	}
	const int length = 400;
	std::vector<double> expected (length, 0.0);
	for (int n = 0; n < length; ++n)
	{
		double acc = n <= 8 ? b[n] : 0.0;
		for (int k = 1; k <= 8 && k <= n; ++k)
			acc -= a[k] * expected[n - k];
		expected[n] = acc;
	}
	const std::vector<double> h = impulseResponse (c, length);
	for (int n = 0; n < length; ++n)
		ASSERT_NEAR (h[n], expected[n], 1e-12) << "n = " << n;

	// Unity gain at DC, and the response dies away (every pole inside the unit circle).
	double dc = 0.0;
	for (double v : impulseResponse (c, 20000))
		dc += v;
	EXPECT_NEAR (dc, 1.0, 1e-6);
	EXPECT_LT (std::fabs (impulseResponse (c, 20000).back ()), 1e-12);
}

TEST (QuarterBandFilter, ZeroCoefficientsPassOnlyTheGuard)
{
	const FilterCoefficients zero{};
	QuarterBandFilter f;
	for (int n = 0; n < 50; ++n)
	{
		const double guard = (n & 1) ? 1e-23 : -1e-23;
		ASSERT_EQ (f.step (n % 7 == 0 ? 0.9 : -0.3, guard, zero), guard) << "n = " << n;
	}
}

TEST (QuarterBandFilter, UnusedElementsHaveNoEffect)
{
	const FilterCoefficients c = committedCoefficients ();
	FilterCoefficients noisy = c;
	noisy.a[0] = 123.0;
	noisy.a[9] = -7.5;
	for (int k = 5; k < 10; ++k)
		noisy.b[k] = 1e3 * k;
	EXPECT_EQ (impulseResponse (c, 300, 1e-23), impulseResponse (noisy, 300, 1e-23));
}

}  // namespace
}  // namespace k39::test
