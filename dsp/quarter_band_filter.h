// The order-8 recursive low-pass used for four-times interpolation and decimation.
#pragma once

namespace k39::dsp {

// Block A: A[1..8] are the feedback coefficients (the negated denominator, a_0 = 1).
// Block B: B[0..4] are the distinct coefficients of the symmetric numerator.
// A[0], A[9] and B[5..9] travel with the set and are never read.
struct FilterCoefficients
{
	double a[10];
	double b[10];
};

class QuarterBandFilter
{
public:
	// One step on input x0 with the denormal guard value d added to the sum.
	double step (double x0, double d, const FilterCoefficients& c)
	{
		const double* const A = c.a;
		const double* const B = c.b;
		const double* const x = xs + newest;  // x[0] is the most recent input, x[7] the oldest
		const double* const y = ys + newest;
		const double y0 = A[1] * y[0] + A[2] * y[1] + A[3] * y[2] + A[4] * y[3] + A[5] * y[4] + A[6] * y[5] +
		                  A[7] * y[6] + A[8] * y[7] + d + B[0] * (x0 + x[7]) + B[1] * (x[0] + x[6]) +
		                  B[2] * (x[1] + x[5]) + B[3] * (x[2] + x[4]) + B[4] * x[3];
		// The histories are rings stored twice over, so the eight most recent values are
		// always contiguous and a step writes two places instead of moving sixteen values.
		newest = (newest + 7) & 7;
		xs[newest] = xs[newest + 8] = x0;
		ys[newest] = ys[newest + 8] = y0;
		return y0;
	}

private:
	double xs[16] = {};
	double ys[16] = {};
	unsigned newest = 0;
};

}  // namespace k39::dsp
