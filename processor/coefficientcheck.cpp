#include "processor/coefficientcheck.h"

#include "dsp/designed_coefficients.h"

#include <cmath>
#include <cstring>

namespace k39 {

namespace {
constexpr int kResponseLength = 16384;
constexpr int kTailLength = 256;

// Sum of magnitudes of the filter's response to a unit impulse, fed either at its input or, for
// the feedback part alone, where the kernel adds its guard value; negative when the response
// does not die away or leaves double precision.
double responseSum (const dsp::FilterCoefficients& set, bool atGuard)
{
	dsp::QuarterBandFilter filter;
	double sum = 0;
	double peak = 0;
	double tail = 0;
	for (int n = 0; n < kResponseLength; ++n)
	{
		const double impulse = n == 0 ? 1.0 : 0.0;
		const double h = atGuard ? filter.step (0.0, impulse, set) : filter.step (impulse, 0.0, set);
		if (!std::isfinite (h))
			return -1;
		sum += std::fabs (h);
		peak = std::fmax (peak, std::fabs (h));
		if (n >= kResponseLength - kTailLength)
			tail = std::fmax (tail, std::fabs (h));
	}
	if (!std::isfinite (sum) || tail > 1.0e-6 * std::fmax (peak, 1.0))
		return -1;
	return sum;
}
}  // namespace

bool sameCoefficientBits (const dsp::FilterCoefficients& x, const dsp::FilterCoefficients& y)
{
	return std::memcmp (x.a, y.a, sizeof (x.a)) == 0 && std::memcmp (x.b, y.b, sizeof (x.b)) == 0;
}

bool passesResponseCheck (const dsp::FilterCoefficients& set)
{
	for (int i = 0; i < 10; ++i)
		if (!std::isfinite (set.a[i]) || !std::isfinite (set.b[i]))
			return false;
	// Through the whole filter: far above any low-pass of unity gain (the designed set sums to
	// about 2), far below what could overflow. The feedback part alone only carries the tiny
	// guard value, so it only has to die away.
	const double whole = responseSum (set, false);
	const double feedback = responseSum (set, true);
	return whole >= 0 && whole <= 1.0e4 && feedback >= 0 && feedback <= 1.0e12;
}

bool isUsableCoefficientSet (const dsp::FilterCoefficients& set)
{
	// Both known sets pass the full check (the tests run it on them); a set differing from them
	// in any bit, a negative zero among them, goes through it.
	static const dsp::FilterCoefficients designed = dsp::designedCoefficients ();
	static const dsp::FilterCoefficients zeros{};
	if (sameCoefficientBits (set, designed) || sameCoefficientBits (set, zeros))
		return true;
	return passesResponseCheck (set);
}

}  // namespace k39
