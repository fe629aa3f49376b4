// Correctly rounded single-precision functions for the sound path: every result is the float
// nearest to the exact value (ties to even), so the output is the same bits with any compiler
// and C library. Each function is evaluated in double precision with an error far below half an
// ulp of the float result and rounded once; the few arguments whose double result lies too close
// to a point halfway between two floats take their answer from a table of hard cases. The
// checker in tests/dsp/crmath_exhaustive.cpp compares every argument of each domain below with
// MPFR and prints the table entries. Only IEEE double arithmetic in round-to-nearest is used (no
// fused multiply-adds: the library is compiled with -ffp-contract=off like the rest of dsp/).
//
// Domains the sound path reaches, and why:
// - sin and cos: every finite float. The saturator's argument scales the decimator output,
//   which a received coefficient set may amplify by up to about 10^8 over the limited input,
//   and the shaping argument follows an integrator whose gain is 44100 / fs for whatever rate
//   the host sets; the gain law's cos(phi) only sees phi in [pi, 2pi], the per-block cos and sin
//   of the lag filter and high-pass angles any positive float. So both are correctly rounded
//   everywhere (NaN for infinities and NaN).
// - exp10 (the path's powf (10, y)): y = 2.4 * p - 1.2 rounded to single as the path forms it,
//   for p every float in [0, 1] (the Gain and Volume values after the driver's limiting).
// - powersOf (the curve terms' powf (x, k)): k = 0 .. 20 and x = i * h - 1 (single precision) for
//   i = 0 .. 44099 and h = 2 / 44099 in single precision, the abscissae of the curve tables.
// - log10: every float in [0.0001, 1], the gain-reduction meter's floored minimum gain.
#pragma once

#include "dsp/always_inline.h"
#include "dsp/bit_cast.h"

#include <cmath>
#include <cstdint>

#if defined(__GNUC__)
#define K39_UNLIKELY(condition) __builtin_expect (!!(condition), 0)
#else
#define K39_UNLIKELY(condition) (condition)
#endif

namespace k39::dsp::cr {

// sin (x) and cos (x) are inline, below.
// 10 to the power y.
float exp10 (float y);
// x^k correctly rounded, for k = 0 .. count - 1 into out (0^0 = 1); the powers share their work.
void powersOf (float x, int count, float* out);
float log10 (float x);

namespace detail {

K39_ALWAYS_INLINE uint64_t bitsOf (double x) { return bitCast<uint64_t> (x); }
K39_ALWAYS_INLINE uint32_t bitsOf (float x) { return bitCast<uint32_t> (x); }
K39_ALWAYS_INLINE double doubleFromBits (uint64_t b) { return bitCast<double> (b); }
K39_ALWAYS_INLINE float floatFromBits (uint32_t b) { return bitCast<float> (b); }

// The double results carry a relative error below 2^-49, a few units in their last place. A
// result within kWindow units of a point halfway between two floats (whose low 29 bits read
// 0x10000000) might round the wrong way; those go to the hard-case table. Results that are
// floats themselves, or below the normal float range, never lie near such a point: the
// functions only produce them exactly (sin of a tiny x is x, log10 (1) is 0).
constexpr uint32_t kWindow = 64;
K39_ALWAYS_INLINE bool nearHalfway (double y)
{
	const uint32_t low = static_cast<uint32_t> (bitsOf (y)) & 0x1fffffffu;
	return low - (0x10000000u - kWindow) <= 2 * kWindow;
}

// An argument whose double result is near halfway: its correctly rounded answer.
struct HardCase
{
	uint32_t argument;
	uint32_t result;
};
float hardCaseOr (const HardCase* begin, const HardCase* end, float x, double y);

extern const HardCase kSinHardCases[];
extern const HardCase* const kSinHardCasesEnd;
extern const HardCase kCosHardCases[];
extern const HardCase* const kCosHardCasesEnd;
extern const HardCase kExp10HardCases[];
extern const HardCase* const kExp10HardCasesEnd;
extern const HardCase kLog10HardCases[];
extern const HardCase* const kLog10HardCasesEnd;

// sin (j pi / 128) and cos (j pi / 128), rounded to double, for j = 0 .. 255.
struct SineStep
{
	double sine;
	double cosine;
};
extern const SineStep kSineSteps[256];

// |x| = (j + t) pi / 128 for an integer j (taken modulo 256) and r = t pi / 128, |t| <= 1/2.
struct Reduced
{
	double r;
	int j;
};
// Arguments of 4096 and more: with 128 bits of 1 / (2 pi) chosen by the exponent.
Reduced reduceLarge (float ax);

K39_ALWAYS_INLINE Reduced reduce (float ax)
{
	if (K39_UNLIKELY (ax >= 4096.0f))
		return reduceLarge (ax);
	// k < 2^18, and pi / 128 split into 35 leading bits and the rest: k * kPiOver128Hi is exact,
	// and so is the subtraction (the two are within a factor of two of each other), leaving the
	// error of the one rounded product k * kPiOver128Lo and of the last subtraction.
	constexpr double k128OverPi = 0x1.45f306dc9c883p+5;
	constexpr double kPiOver128Hi = 0x1.921fb5444p-6;
	constexpr double kPiOver128Lo = 0x1.68c234c4c6629p-45;
	constexpr double kRound = 0x1.8p52;  // adding and subtracting it rounds to an integer
	const double dx = ax;
	const double k = (dx * k128OverPi + kRound) - kRound;
	const double r = (dx - k * kPiOver128Hi) - k * kPiOver128Lo;
	return {r, static_cast<int> (k) & 255};
}

// sin (r) and cos (r) - 1 for |r| <= pi / 256 (Taylor series: the first omitted terms, r^9 / 9!
// and r^8 / 8!, are below 2^-66 relative to the result).
struct SineCosine
{
	double sine;
	double cosineMinusOne;
};
K39_ALWAYS_INLINE SineCosine sineCosine (double r)
{
	const double r2 = r * r;
	const double s = r + (r * r2) * (-0x1.5555555555555p-3 + r2 * (0x1.1111111111111p-7 + r2 * -0x1.a01a01a01a01ap-13));
	const double c = r2 * (-0x1p-1 + r2 * (0x1.5555555555555p-5 + r2 * -0x1.6c16c16c16c17p-10));
	return {s, c};
}

// sin (|x|) and cos (|x|) in double through the table of 256 steps; |x| finite.
// sin ((j + t) pi / 128) = sin_j cos (r) + cos_j sin (r).
K39_ALWAYS_INLINE double sineByTable (float ax)
{
	const Reduced a = reduce (ax);
	const SineCosine sc = sineCosine (a.r);
	const SineStep& step = kSineSteps[a.j];
	return step.sine + (step.sine * sc.cosineMinusOne + step.cosine * sc.sine);
}

K39_ALWAYS_INLINE double cosineByTable (float ax)
{
	const Reduced a = reduce (ax);
	const SineCosine sc = sineCosine (a.r);
	const SineStep& step = kSineSteps[a.j];
	return step.cosine + (step.cosine * sc.cosineMinusOne - step.sine * sc.sine);
}

// Arguments up to kDirectLimit take the direct path: x = t + n pi / 2 with |t| <= pi / 2 and n
// of the parity that turns the wanted function into plus or minus sin (t), evaluated by one odd
// polynomial. No table and no data-dependent branch, so that the shaper's sines overlap and the
// gain law's cosine has a short chain.
constexpr float kDirectLimit = 64.0f;

// pi / 2 split into 35 leading bits and the rest: n * kHalfPiHi is exact for |n| < 2^18 and
// subtracting it from x is exact or rounds once; the error of n * kHalfPiLo and of the constant
// is below n 2^-91, far below the distance of any float of the direct range from a multiple of
// pi / 2 (the exhaustive check confirms every result).
constexpr double kHalfPiHi = 0x1.921fb5444p+0;
constexpr double kHalfPiLo = 0x1.68c234c4c6629p-39;

// sin (t) for |t| <= pi / 2 + 3e-7: t Q (t^2) with Q of degree 7, Q (0) = 1, its other terms
// fitted at Chebyshev nodes of [0, (pi / 2 + 3e-7)^2] (relative error below 7 2^-53 with these
// double coefficients, the evaluation adds a few more). Split as t A (t^2) + t^9 B (t^2) so
// that the terms evaluate side by side (Estrin's scheme) and the chain stays short.
// (sinPair in dsp/sine_pair.h evaluates the same terms in the same order, two at once.)
constexpr double kSineQ[8] = {1.0,
                              -0x1.555555555554fp-3,
                              0x1.1111111110067p-7,
                              -0x1.a01a019e69962p-13,
                              0x1.71de394e586e9p-19,
                              -0x1.ae63bdfa79a4ap-26,
                              0x1.60f6f0d42f112p-33,
                              -0x1.a1095231c83c7p-41};
K39_ALWAYS_INLINE double sineOfReduced (double t)
{
	const double u = t * t;
	const double u2 = u * u;
	const double p01 = kSineQ[0] + u * kSineQ[1];
	const double p23 = kSineQ[2] + u * kSineQ[3];
	const double p45 = kSineQ[4] + u * kSineQ[5];
	const double p67 = kSineQ[6] + u * kSineQ[7];
	const double a = p01 + u2 * p23;
	const double b = p45 + u2 * p67;
	return t * a + (t * (u2 * u2)) * b;
}

// x - n pi / 2 for an integer n with |n| pi / 2 <= 2 kDirectLimit.
K39_ALWAYS_INLINE double reduceByHalfPi (double dx, double n) { return (dx - n * kHalfPiHi) - n * kHalfPiLo; }

// Adding and subtracting 1.5 * 2^53 rounds a double below 2^52 to an even integer; the lowest
// mantissa bit of the sum is then the parity of half that integer.
constexpr double kRoundToEven = 0x1.8p53;
K39_ALWAYS_INLINE uint64_t halfParityBit (double sum) { return (bitsOf (sum) & 1u) << 63; }

// 0 <= ax <= kDirectLimit. n = 2m is the even integer nearest to 2x / pi, and
// sin (x) = sin (t + m pi) = (-1)^m sin (t).
K39_ALWAYS_INLINE double sineDirect (float ax)
{
	constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
	const double dx = ax;
	const double sum = dx * kTwoOverPi + kRoundToEven;
	const double n = sum - kRoundToEven;
	const double s = sineOfReduced (reduceByHalfPi (dx, n));
	return doubleFromBits (bitsOf (s) ^ halfParityBit (sum));
}

// 0 <= ax <= kDirectLimit. n = 2m - 1, with 2m the even integer nearest to 2x / pi + 1, and
// cos (x) = sin (t + n pi / 2 + pi / 2) = (-1)^m sin (t).
K39_ALWAYS_INLINE double cosineDirect (float ax)
{
	constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
	const double dx = ax;
	const double sum = (dx * kTwoOverPi + 1.0) + kRoundToEven;
	const double n = (sum - kRoundToEven) - 1.0;
	const double s = sineOfReduced (reduceByHalfPi (dx, n));
	return doubleFromBits (bitsOf (s) ^ halfParityBit (sum));
}

// The gain law's whole domain, [pi, 2pi] in single precision: n = 3 for every argument, so
// cos (x) = sin (x - 3 pi / 2) without rounding to a multiple first (x - 3 kHalfPiHi is exact
// there, the two being within a factor of two).
constexpr float kGainLawLow = 3.14159274f;   // pi rounded up
constexpr float kGainLawHigh = 6.28318548f;  // 2 pi rounded up
K39_ALWAYS_INLINE double cosineOfGainLawPhase (float ax)
{
	return sineOfReduced ((static_cast<double> (ax) - 3.0 * kHalfPiHi) - 3.0 * kHalfPiLo);
}

// The shaper's usual arguments, |x| up to 3pi/2: sin (x) = sin (pi - x) = sin (-pi - x), and the
// middle one of x, pi - x and -pi - x lies within pi / 2 of zero, so two subtractions, a minimum
// and a maximum reduce them, the sign included. pi - x is formed as (2 kHalfPiHi - x) +
// 2 kHalfPiLo, whose first step is exact where it is chosen (x >= pi / 2, within a factor of two
// of 2 kHalfPiHi), and -pi - x likewise; negative x gives exactly the negated result.
constexpr float kFoldLimit = 4.71238f;  // below 3 pi / 2
K39_ALWAYS_INLINE double sineFolded (float x)
{
	const double dx = x;
	const double mirroredUp = (2.0 * kHalfPiHi - dx) + 2.0 * kHalfPiLo;
	const double mirroredDown = (-2.0 * kHalfPiHi - dx) - 2.0 * kHalfPiLo;
	const double lower = mirroredUp < dx ? mirroredUp : dx;
	return sineOfReduced (mirroredDown > lower ? mirroredDown : lower);
}

// sin (|x|) and cos (|x|) in double; |x| finite.
K39_ALWAYS_INLINE double sineOfMagnitude (float ax)
{
	if (ax <= kFoldLimit)
		return sineFolded (ax);
	if (K39_UNLIKELY (ax > kDirectLimit))
		return sineByTable (ax);
	return sineDirect (ax);
}

K39_ALWAYS_INLINE double cosineOfMagnitude (float ax)
{
	if (ax >= kGainLawLow && ax <= kGainLawHigh)
		return cosineOfGainLawPhase (ax);
	if (K39_UNLIKELY (ax > kDirectLimit))
		return cosineByTable (ax);
	return cosineDirect (ax);
}

// 10^y in double, for |y| <= 50.
double exp10Double (float y);
double log10Double (float x);

// The calls behind sin and cos: every argument (NaN for infinities and NaN), and the arguments
// whose double result is near halfway (the hard-case table, or that result rounded).
float sineOutsideFold (float x);
float sineFromTable (float x);
float cosineOutsideGainLaw (float x);
float cosineFromTable (float x);

}  // namespace detail

K39_ALWAYS_INLINE float sin (float x)
{
	// The usual arguments stay inline; the others (the test is false for NaN too) and the
	// results near halfway take a call, so that the callers' loops stay small.
	if (K39_UNLIKELY (!(std::fabs (x) <= detail::kFoldLimit)))
		return detail::sineOutsideFold (x);
	const double y = detail::sineFolded (x);
	if (K39_UNLIKELY (detail::nearHalfway (y)))
		return detail::sineFromTable (x);
	return static_cast<float> (y);
}

K39_ALWAYS_INLINE float cos (float x)
{
	const float ax = std::fabs (x);
	if (K39_UNLIKELY (!(ax >= detail::kGainLawLow && ax <= detail::kGainLawHigh)))
		return detail::cosineOutsideGainLaw (x);
	const double y = detail::cosineOfGainLawPhase (ax);
	if (K39_UNLIKELY (detail::nearHalfway (y)))
		return detail::cosineFromTable (x);
	return static_cast<float> (y);
}

}  // namespace k39::dsp::cr
