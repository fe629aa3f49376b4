#include "dsp/crmath.h"

#include <algorithm>
#include <cmath>

namespace k39::dsp::cr {
namespace detail {

// Arguments (in increasing order of their bits) and answers, as printed by the exhaustive check.
const HardCase kSinHardCases[] = {
    {0, 0},
};
const HardCase* const kSinHardCasesEnd = kSinHardCases + 0;
const HardCase kCosHardCases[] = {
    {0, 0},
};
const HardCase* const kCosHardCasesEnd = kCosHardCases + 0;
const HardCase kExp10HardCases[] = {
    {0, 0},
};
const HardCase* const kExp10HardCasesEnd = kExp10HardCases + 0;
const HardCase kLog10HardCases[] = {
    {0, 0},
};
const HardCase* const kLog10HardCasesEnd = kLog10HardCases + 0;

float hardCaseOr (const HardCase* begin, const HardCase* end, float x, double y)
{
	const uint32_t b = bitsOf (x);
	const HardCase* at =
	    std::lower_bound (begin, end, b, [] (const HardCase& c, uint32_t key) { return c.argument < key; });
	if (at != end && at->argument == b)
		return floatFromBits (at->result);
	return static_cast<float> (y);
}

const double kSinSteps[64] = {
    0x0p+0,
    0x1.917a6bc29b42cp-4,
    0x1.8f8b83c69a60bp-3,
    0x1.294062ed59f06p-2,
    0x1.87de2a6aea963p-2,
    0x1.e2b5d3806f63bp-2,
    0x1.1c73b39ae68c8p-1,
    0x1.44cf325091dd6p-1,
    0x1.6a09e667f3bcdp-1,
    0x1.8bc806b151741p-1,
    0x1.a9b66290ea1a3p-1,
    0x1.c38b2f180bdb1p-1,
    0x1.d906bcf328d46p-1,
    0x1.e9f4156c62ddap-1,
    0x1.f6297cff75cbp-1,
    0x1.fd88da3d12526p-1,
    0x1p+0,
    0x1.fd88da3d12526p-1,
    0x1.f6297cff75cbp-1,
    0x1.e9f4156c62ddap-1,
    0x1.d906bcf328d46p-1,
    0x1.c38b2f180bdb1p-1,
    0x1.a9b66290ea1a3p-1,
    0x1.8bc806b151741p-1,
    0x1.6a09e667f3bcdp-1,
    0x1.44cf325091dd6p-1,
    0x1.1c73b39ae68c8p-1,
    0x1.e2b5d3806f63bp-2,
    0x1.87de2a6aea963p-2,
    0x1.294062ed59f06p-2,
    0x1.8f8b83c69a60bp-3,
    0x1.917a6bc29b42cp-4,
    0x0p+0,
    -0x1.917a6bc29b42cp-4,
    -0x1.8f8b83c69a60bp-3,
    -0x1.294062ed59f06p-2,
    -0x1.87de2a6aea963p-2,
    -0x1.e2b5d3806f63bp-2,
    -0x1.1c73b39ae68c8p-1,
    -0x1.44cf325091dd6p-1,
    -0x1.6a09e667f3bcdp-1,
    -0x1.8bc806b151741p-1,
    -0x1.a9b66290ea1a3p-1,
    -0x1.c38b2f180bdb1p-1,
    -0x1.d906bcf328d46p-1,
    -0x1.e9f4156c62ddap-1,
    -0x1.f6297cff75cbp-1,
    -0x1.fd88da3d12526p-1,
    -0x1p+0,
    -0x1.fd88da3d12526p-1,
    -0x1.f6297cff75cbp-1,
    -0x1.e9f4156c62ddap-1,
    -0x1.d906bcf328d46p-1,
    -0x1.c38b2f180bdb1p-1,
    -0x1.a9b66290ea1a3p-1,
    -0x1.8bc806b151741p-1,
    -0x1.6a09e667f3bcdp-1,
    -0x1.44cf325091dd6p-1,
    -0x1.1c73b39ae68c8p-1,
    -0x1.e2b5d3806f63bp-2,
    -0x1.87de2a6aea963p-2,
    -0x1.294062ed59f06p-2,
    -0x1.8f8b83c69a60bp-3,
    -0x1.917a6bc29b42cp-4,
};

// cos (j pi / 32) = sin ((j + 16) pi / 32).
const double kCosSteps[64] = {
    0x1p+0,
    0x1.fd88da3d12526p-1,
    0x1.f6297cff75cbp-1,
    0x1.e9f4156c62ddap-1,
    0x1.d906bcf328d46p-1,
    0x1.c38b2f180bdb1p-1,
    0x1.a9b66290ea1a3p-1,
    0x1.8bc806b151741p-1,
    0x1.6a09e667f3bcdp-1,
    0x1.44cf325091dd6p-1,
    0x1.1c73b39ae68c8p-1,
    0x1.e2b5d3806f63bp-2,
    0x1.87de2a6aea963p-2,
    0x1.294062ed59f06p-2,
    0x1.8f8b83c69a60bp-3,
    0x1.917a6bc29b42cp-4,
    0x0p+0,
    -0x1.917a6bc29b42cp-4,
    -0x1.8f8b83c69a60bp-3,
    -0x1.294062ed59f06p-2,
    -0x1.87de2a6aea963p-2,
    -0x1.e2b5d3806f63bp-2,
    -0x1.1c73b39ae68c8p-1,
    -0x1.44cf325091dd6p-1,
    -0x1.6a09e667f3bcdp-1,
    -0x1.8bc806b151741p-1,
    -0x1.a9b66290ea1a3p-1,
    -0x1.c38b2f180bdb1p-1,
    -0x1.d906bcf328d46p-1,
    -0x1.e9f4156c62ddap-1,
    -0x1.f6297cff75cbp-1,
    -0x1.fd88da3d12526p-1,
    -0x1p+0,
    -0x1.fd88da3d12526p-1,
    -0x1.f6297cff75cbp-1,
    -0x1.e9f4156c62ddap-1,
    -0x1.d906bcf328d46p-1,
    -0x1.c38b2f180bdb1p-1,
    -0x1.a9b66290ea1a3p-1,
    -0x1.8bc806b151741p-1,
    -0x1.6a09e667f3bcdp-1,
    -0x1.44cf325091dd6p-1,
    -0x1.1c73b39ae68c8p-1,
    -0x1.e2b5d3806f63bp-2,
    -0x1.87de2a6aea963p-2,
    -0x1.294062ed59f06p-2,
    -0x1.8f8b83c69a60bp-3,
    -0x1.917a6bc29b42cp-4,
    0x0p+0,
    0x1.917a6bc29b42cp-4,
    0x1.8f8b83c69a60bp-3,
    0x1.294062ed59f06p-2,
    0x1.87de2a6aea963p-2,
    0x1.e2b5d3806f63bp-2,
    0x1.1c73b39ae68c8p-1,
    0x1.44cf325091dd6p-1,
    0x1.6a09e667f3bcdp-1,
    0x1.8bc806b151741p-1,
    0x1.a9b66290ea1a3p-1,
    0x1.c38b2f180bdb1p-1,
    0x1.d906bcf328d46p-1,
    0x1.e9f4156c62ddap-1,
    0x1.f6297cff75cbp-1,
    0x1.fd88da3d12526p-1,
};

namespace {

// The fraction bits of 1 / (2 pi) after 64 zero bits, so that a 128-bit window can start up to
// 64 bits before the binary point.
constexpr uint64_t kInverseTwoPiBits[] = {
    0x0000000000000000ull, 0x28be60db9391054aull, 0x7f09d5f47d4d3770ull, 0x36d8a5664f10e410ull,
    0x7f9458eaf7aef158ull, 0x6dc91b8e909374b8ull, 0x01924bba82746487ull,
};

using Uint128 = unsigned __int128;

}  // namespace

Reduced reduceLarge (float ax)
{
	// ax = m 2^e with an integer m < 2^24 and e >= -11. Only the bits of 1 / (2 pi) from 2^-(e+1)
	// on contribute to the fraction of ax / (2 pi); the 128 of them taken here leave an error
	// below m 2^-128 < 2^-104 of a turn.
	const uint32_t b = bitsOf (ax);
	const int e = static_cast<int> (b >> 23) - 150;
	const uint64_t m = (b & 0x7fffffu) | 0x800000u;
	const int start = e + 64;
	const int word = start >> 6;
	const int shift = start & 63;
	const uint64_t w0 = kInverseTwoPiBits[word], w1 = kInverseTwoPiBits[word + 1], w2 = kInverseTwoPiBits[word + 2];
	const uint64_t hi = shift ? (w0 << shift) | (w1 >> (64 - shift)) : w0;
	const uint64_t lo = shift ? (w1 << shift) | (w2 >> (64 - shift)) : w1;
	const Uint128 turns = ((static_cast<Uint128> (hi) << 64) | lo) * m;  // modulo whole turns

	// j: the nearest sixty-fourth of a turn; the rest, signed, in units of 2^-128 turns.
	const Uint128 shifted = turns + (static_cast<Uint128> (1) << 121);
	const int j = static_cast<int> (shifted >> 122) & 63;
	const auto rest =
	    static_cast<__int128> (shifted - (static_cast<Uint128> (j) << 122)) - (static_cast<__int128> (1) << 121);
	constexpr double kTwoPiOver2To128 = 0x1.921fb54442d18p+2 * 0x1p-128;
	return {static_cast<double> (rest) * kTwoPiOver2To128, j};
}

double exp10Double (float y)
{
	// 10^y = 2^t with t = y log2 (10) = n / 32 + f, |f| <= 1/64: a table of 2^(j/32) and a
	// series for 2^f. log2 (10) is split so that y times its 29 leading bits is exact, and
	// subtracting n / 32 from that product is exact too (they are within a factor of two).
	constexpr double kLog2TenHi = 0x1.a934f09p+1;
	constexpr double kLog2TenLo = 0x1.e68dc57f2496p-29;
	constexpr double kLn2 = 0x1.62e42fefa39efp-1;
	constexpr double kRound = 0x1.8p52;
	static constexpr double kTwoToSteps[32] = {
	    0x1p+0,
	    0x1.059b0d3158574p+0,
	    0x1.0b5586cf9890fp+0,
	    0x1.11301d0125b51p+0,
	    0x1.172b83c7d517bp+0,
	    0x1.1d4873168b9aap+0,
	    0x1.2387a6e756238p+0,
	    0x1.29e9df51fdee1p+0,
	    0x1.306fe0a31b715p+0,
	    0x1.371a7373aa9cbp+0,
	    0x1.3dea64c123422p+0,
	    0x1.44e086061892dp+0,
	    0x1.4bfdad5362a27p+0,
	    0x1.5342b569d4f82p+0,
	    0x1.5ab07dd485429p+0,
	    0x1.6247eb03a5585p+0,
	    0x1.6a09e667f3bcdp+0,
	    0x1.71f75e8ec5f74p+0,
	    0x1.7a11473eb0187p+0,
	    0x1.82589994cce13p+0,
	    0x1.8ace5422aa0dbp+0,
	    0x1.93737b0cdc5e5p+0,
	    0x1.9c49182a3f09p+0,
	    0x1.a5503b23e255dp+0,
	    0x1.ae89f995ad3adp+0,
	    0x1.b7f76f2fb5e47p+0,
	    0x1.c199bdd85529cp+0,
	    0x1.cb720dcef9069p+0,
	    0x1.d5818dcfba487p+0,
	    0x1.dfc97337b9b5fp+0,
	    0x1.ea4afa2a490dap+0,
	    0x1.f50765b6e454p+0,
	};
	const double dy = y;
	const double tHi = dy * kLog2TenHi;
	const double n = (tHi * 32.0 + kRound) - kRound;
	const double f = (tHi - n * 0.03125) + dy * kLog2TenLo;
	const double a = f * kLn2;
	// e^a - 1, |a| < 0.011: the first omitted term is below 2^-60.
	const double p =
	    a * (1.0 +
	         a * (0x1p-1 + a * (0x1.5555555555555p-3 +
	                            a * (0x1.5555555555555p-5 + a * (0x1.1111111111111p-7 + a * 0x1.6c16c16c16c17p-10)))));
	const int steps = static_cast<int> (n);
	const double scale = std::ldexp (1.0, steps >> 5);  // floor (n / 32)
	const double t = kTwoToSteps[steps & 31];
	return (t + t * p) * scale;
}

double log10Double (float x)
{
	// x = m 2^e with m in [sqrt(1/2), sqrt(2)), so that no cancellation occurs near x = 1;
	// ln (m) = 2 atanh (s) with s = (m - 1) / (m + 1), |s| <= 0.1716 (m - 1 and m + 1 are exact).
	constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;
	constexpr double kLog10TwoHi = 0x1.34413509f79p-2;  // 45 bits: e times it is exact
	constexpr double kLog10TwoLo = 0x1.fde623e2566bp-47;
	int e = 0;
	double m = std::frexp (static_cast<double> (x), &e);  // m in [1/2, 1)
	if (m < 0x1.6a09e667f3bcdp-1)
	{
		m *= 2.0;
		e -= 1;
	}
	const double s = (m - 1.0) / (m + 1.0);
	const double s2 = s * s;
	// The first omitted term, s^20 / 21, is below 2^-54 relative to the sum.
	const double series =
	    s2 * (0x1.5555555555555p-2 +
	          s2 * (0x1.999999999999ap-3 +
	                s2 * (0x1.2492492492492p-3 +
	                      s2 * (0x1.c71c71c71c71cp-4 +
	                            s2 * (0x1.745d1745d1746p-4 +
	                                  s2 * (0x1.3b13b13b13b14p-4 +
	                                        s2 * (0x1.1111111111111p-4 +
	                                              s2 * (0x1.e1e1e1e1e1e1ep-5 + s2 * 0x1.af286bca1af28p-5))))))));
	const double lnM = 2.0 * s + (2.0 * s) * series;
	const double de = e;
	return de * kLog10TwoHi + (de * kLog10TwoLo + lnM * kInvLn10);
}

namespace {

// (hi, lo) <- (hi, lo) x, with an error below 2^-104 relative: hi is split into two halves of
// at most 27 bits whose products with the 24-bit x are exact.
void multiply (double& hi, double& lo, double x)
{
	const double split = hi * 134217729.0;  // 2^27 + 1
	const double hiHigh = split - (split - hi);
	const double hiLow = hi - hiHigh;
	const double p1 = hiHigh * x;
	const double p2 = hiLow * x;
	const double s = p1 + p2;
	const double back = s - p1;
	const double err = (p1 - (s - back)) + (p2 - back);
	const double t = err + lo * x;
	hi = s + t;
	lo = t - (hi - s);
}

// hi + lo (|lo| at most half an ulp of hi) rounded to the nearest float: only when hi lies
// exactly halfway between two floats does lo decide.
float nearestFloat (double hi, double lo)
{
	const float r = static_cast<float> (hi);
	const double dr = r;
	if (dr == hi || lo == 0.0)
		return r;
	const float other = std::nextafter (r, hi > dr ? INFINITY : -INFINITY);
	if (hi != (dr + static_cast<double> (other)) * 0.5)
		return r;
	return (lo > 0.0) == (other > r) ? other : r;
}

}  // namespace

}  // namespace detail

float exp10 (float y)
{
	// Far outside the sound path's range: the limits, so that no conversion below overflows.
	if (!(y >= -50.0f && y <= 50.0f))
		return y > 0.0f ? INFINITY : (y < 0.0f ? 0.0f : y);
	const double v = detail::exp10Double (y);
	if (K39_UNLIKELY (detail::nearHalfway (v)))
		return detail::hardCaseOr (detail::kExp10HardCases, detail::kExp10HardCasesEnd, y, v);
	return static_cast<float> (v);
}

float log10 (float x)
{
	const double v = detail::log10Double (x);
	if (K39_UNLIKELY (detail::nearHalfway (v)))
		return detail::hardCaseOr (detail::kLog10HardCases, detail::kLog10HardCasesEnd, x, v);
	return static_cast<float> (v);
}

void powersOf (float x, int count, float* out)
{
	double hi = 1.0, lo = 0.0;
	for (int k = 0; k < count; ++k)
	{
		if (k > 0)
			detail::multiply (hi, lo, x);
		out[k] = detail::nearestFloat (hi, lo);
	}
}

float powInt (float x, int k)
{
	double hi = 1.0, lo = 0.0;
	for (int i = 0; i < k; ++i)
		detail::multiply (hi, lo, x);
	return detail::nearestFloat (hi, lo);
}

}  // namespace k39::dsp::cr
