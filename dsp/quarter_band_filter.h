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
		const double y0 = A[1] * y[0] + A[2] * y[1] + A[3] * y[2] + A[4] * y[3] + A[5] * y[4] +
		                  A[6] * y[5] + A[7] * y[6] + A[8] * y[7] + d + B[0] * (x0 + x[7]) +
		                  B[1] * (x[0] + x[6]) + B[2] * (x[1] + x[5]) + B[3] * (x[2] + x[4]) +
		                  B[4] * x[3];
		for (int i = 7; i > 0; --i)
		{
			x[i] = x[i - 1];
			y[i] = y[i - 1];
		}
		x[0] = x0;
		y[0] = y0;
		return y0;
	}

private:
	double x[8] = {}; // x[0] is the most recent input
	double y[8] = {}; // y[0] is the most recent output
};

} // namespace k39::dsp
