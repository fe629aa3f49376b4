#include "processor/coefficientcheck.h"

#include <cmath>

namespace k39 {

namespace {
constexpr int kResponseLength = 16384;
constexpr int kTailLength = 256;
// Far above any low-pass of unity gain (the designed set sums to about 2), far below what
// could overflow.
constexpr double kMaxResponseSum = 1.0e4;
constexpr double kMaxTail = 1.0e-6;
}  // namespace

bool isUsableCoefficientSet (const dsp::FilterCoefficients& set)
{
	for (int i = 0; i < 10; ++i)
		if (!std::isfinite (set.a[i]) || !std::isfinite (set.b[i]))
			return false;
	// The filter exactly as the sound path runs it, without the guard value.
	dsp::QuarterBandFilter filter;
	double sum = 0;
	double tail = 0;
	for (int n = 0; n < kResponseLength; ++n)
	{
		const double h = filter.step (n == 0 ? 1.0 : 0.0, 0.0, set);
		if (!std::isfinite (h))
			return false;
		sum += std::fabs (h);
		if (sum > kMaxResponseSum)
			return false;
		if (n >= kResponseLength - kTailLength)
			tail = std::fmax (tail, std::fabs (h));
	}
	return tail <= kMaxTail;
}

}  // namespace k39
