// The portable twin of the kernel's vector steps against the SSE2 instructions, operation by
// operation and bit for bit, on values where instructions and plain code are most likely to
// part: NaN, infinities, signed zeros, subnormals, ties and out-of-range conversions. The whole
// path is compared through the golden renders, which the portable build checks as well.
#include "dsp/simd_portable.h"

#if defined(__SSE2__) || defined(_M_X64)
#include "dsp/simd_sse2.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace k39::test {
namespace {

namespace fast = dsp::simd_sse2;
namespace twin = dsp::simd_portable;

// The lanes of a vector of either kind as unsigned integers of the lanes' width.
using Lanes32 = std::array<uint32_t, 4>;
using Lanes64 = std::array<uint64_t, 2>;
// Results are compared as integers because a float comparison would call 0.0f and -0.0f equal and
// a NaN unequal to itself.
Lanes32 bits (fast::f32x4 v) { return dsp::bitCast<Lanes32> (v); }
Lanes32 bits (twin::f32x4 v) { return dsp::bitCast<Lanes32> (v); }
Lanes32 bits (fast::i32x4 v) { return dsp::bitCast<Lanes32> (v); }
Lanes32 bits (twin::i32x4 v) { return dsp::bitCast<Lanes32> (v); }
Lanes64 bits (fast::f64x2 v) { return dsp::bitCast<Lanes64> (v); }
Lanes64 bits (twin::f64x2 v) { return dsp::bitCast<Lanes64> (v); }
uint32_t bits (float x) { return dsp::bitCast<uint32_t> (x); }
float fromBits (uint32_t b) { return dsp::bitCast<float> (b); }

std::vector<float> edgeValues ()
{
	const float inf = std::numeric_limits<float>::infinity ();
	// 2147483648 is the first float above the int32 range and 2147483520 the last one inside it;
	// -2147483648 still fits, and -2147483904 is the next float below. 2.99999976f lies just under
	// 3 and has to truncate to 2. 1e-45f becomes the smallest subnormal.
	return {0.0f,
	        -0.0f,
	        1.0f,
	        -1.0f,
	        1.5f,
	        -2.5f,
	        0.1f,
	        1e-45f,
	        -1e-45f,
	        1.17549435e-38f,
	        3.40282347e38f,
	        -3.40282347e38f,
	        inf,
	        -inf,
	        fromBits (0x7fc00000u),
	        fromBits (0xffc00123u),
	        fromBits (0x7fa00001u),  // NaNs, one signalling
	        2147483648.0f,
	        -2147483648.0f,
	        -2147483904.0f,
	        2147483520.0f,
	        3.0f,
	        -0.1f,
	        0.5f,
	        2.99999976f};
}

// The floats widen without rounding, then come values that test narrowing: 1 + 2^-24 ties down to
// 1, 1 + 3 * 2^-24 ties up to 1 + 2^-22, and 2^-150 ties to 0 while one and a half times that
// rounds up to 2^-149. 3.4028235677973366e38 lies halfway between the largest float and 2^128 and
// becomes infinity.
std::vector<double> edgeDoubles ()
{
	std::vector<double> d;
	for (float f : edgeValues ())
		d.push_back (f);
	// Halfway between floats (ties to even), just off halfway, beyond the float range, below
	// the smallest subnormal.
	for (double x : {1.0 + 0x1p-24, 1.0 + 3 * 0x1p-24, 1.0 + 0x1p-24 + 0x1p-40, 3.4028235677973366e38, 1e39, 0x1p-150,
	                 0x1.8p-150, 0x1p-151, -0x1p-150, 1e-23, -1e-23})
		d.push_back (x);
	return d;
}

// F and T are result types from the two namespaces; bits picks the overload for each, and both
// must give the same lane type to be compared. The values a and b serve only the failure message.
template <typename F, typename T>
void expectSame (const char* what, F fastResult, T twinResult, float a, float b)
{
	EXPECT_EQ (bits (fastResult), bits (twinResult)) << what << " (" << a << ", " << b << ")";
}

// Arithmetic on two NaNs: which payload survives differs between processors and compilers, and
// no NaN reaches the kernel's output (it keeps that finite), so any NaN matches any NaN there.
// (Compilers may also swap the operands of a commutative operation, which picks the other NaN.)
template <typename F, typename T>
void expectSameArithmetic (const char* what, F fastResult, T twinResult, float a, float b)
{
	auto f = bits (fastResult);
	auto t = bits (twinResult);
	using Lane = typename decltype (f)::value_type;
	// For 32-bit lanes the masks come out as 0x007fffff and 0x7f800000. 0x7fa00001 has a full
	// exponent and a nonzero fraction, so it counts as NaN; infinity, 0x7f800000, has a zero
	// fraction and must match bit for bit.
	constexpr int kFractionBits = sizeof (Lane) == 4 ? 23 : 52;
	constexpr Lane kFraction = (Lane{1} << kFractionBits) - 1;
	constexpr Lane kExponent = (~Lane{0} >> 1) & ~kFraction;
	for (size_t i = 0; i < f.size (); ++i)
	{
		const bool fNan = (f[i] & kExponent) == kExponent && (f[i] & kFraction) != 0;
		const bool tNan = (t[i] & kExponent) == kExponent && (t[i] & kFraction) != 0;
		// Only a NaN on both sides is forgiven: a NaN against a number still fails below.
		if (fNan && tNan)
			f[i] = t[i];
	}
	EXPECT_EQ (f, t) << what << " (" << a << ", " << b << ")";
}

TEST (SimdTwin, FloatLanesGiveTheSameBits)
{
	// Each value meets each, itself included: 25 values make 625 pairs.
	const std::vector<float> v = edgeValues ();
	for (float a : v)
		for (float b : v)
		{
			// Lanes carry (a, b, b, a) and (b, a, a, b), so both operand orders meet in one call.
			const fast::f32x4 fa = fast::setr_ps (a, b, b, a), fb = fast::setr_ps (b, a, a, b);
			const twin::f32x4 ta = twin::setr_ps (a, b, b, a), tb = twin::setr_ps (b, a, a, b);
			expectSameArithmetic ("add", fast::add_ps (fa, fb), twin::add_ps (ta, tb), a, b);
			expectSameArithmetic ("sub", fast::sub_ps (fa, fb), twin::sub_ps (ta, tb), a, b);
			expectSameArithmetic ("mul", fast::mul_ps (fa, fb), twin::mul_ps (ta, tb), a, b);
			expectSameArithmetic ("div", fast::div_ps (fa, fb), twin::div_ps (ta, tb), a, b);
			// The SSE2 minimum and maximum return the second operand when either is NaN or both
			// are zeros, so the choice is defined and has to match exactly, unlike the NaN
			// payloads above.
			expectSame ("min", fast::min_ps (fa, fb), twin::min_ps (ta, tb), a, b);
			expectSame ("max", fast::max_ps (fa, fb), twin::max_ps (ta, tb), a, b);
			expectSame ("cmple", fast::cmple_ps (fa, fb), twin::cmple_ps (ta, tb), a, b);
			// Collects the sign bits, so -0.0f and negative NaNs count as well.
			EXPECT_EQ (fast::movemask_ps (fa), twin::movemask_ps (ta));
			expectSame ("and", fast::and_ps (fa, fb), twin::and_ps (ta, tb), a, b);
			expectSame ("or", fast::or_ps (fa, fb), twin::or_ps (ta, tb), a, b);
			// Inverts the first operand only, so swapped arguments would show.
			expectSame ("andnot", fast::andnot_ps (fa, fb), twin::andnot_ps (ta, tb), a, b);
			expectSame ("unpacklo", fast::unpacklo_ps (fa, fb), twin::unpacklo_ps (ta, tb), a, b);
			expectSame ("unpackhi", fast::unpackhi_ps (fa, fb), twin::unpackhi_ps (ta, tb), a, b);
			expectSame ("castps_pd", fast::castps_pd (fa), twin::castps_pd (ta), a, b);
			expectSame ("movelh", fast::movelh_ps (fa, fb), twin::movelh_ps (ta, tb), a, b);
			expectSame ("move_ss", fast::move_ss (fa, fb), twin::move_ss (ta, tb), a, b);
			expectSame ("shuffle", fast::shuffle_ps<fast::shuffleMask (3, 1, 2, 0)> (fa, fb),
			            twin::shuffle_ps<twin::shuffleMask (3, 1, 2, 0)> (ta, tb), a, b);
			// NaN and values outside int32 give 0x80000000 in SSE2, where a plain C++ cast is
			// undefined.
			expectSame ("cvttps", fast::cvttps_epi32 (fa), twin::cvttps_epi32 (ta), a, b);
			expectSame ("cvtps_pd", fast::cvtps_pd (fa), twin::cvtps_pd (ta), a, b);
			// Reinterprets the bits without converting: 1.0f becomes 1065353216. The integer
			// operations below thus see large values, many beyond what a float holds exactly, so
			// cvtepi32 has to round.
			const fast::i32x4 fi = fast::castps_si128 (fa);
			const twin::i32x4 ti = twin::castps_si128 (ta);
			expectSame ("cvtepi32", fast::cvtepi32_ps (fi), twin::cvtepi32_ps (ti), a, b);
			expectSame ("shuffle_epi32", fast::shuffle_epi32<fast::shuffleMask (1, 1, 0, 3)> (fi),
			            twin::shuffle_epi32<twin::shuffleMask (1, 1, 0, 3)> (ti), a, b);
			expectSame ("unpacklo_epi64", fast::unpacklo_epi64 (fi, fast::castps_si128 (fb)),
			            twin::unpacklo_epi64 (ti, twin::castps_si128 (tb)), a, b);
			const fast::i32x4 fj = fast::castps_si128 (fb);
			const twin::i32x4 tj = twin::castps_si128 (tb);
			expectSame ("and_si128", fast::and_si128 (fi, fj), twin::and_si128 (ti, tj), a, b);
			// Sums may wrap: two infinities give 0x7f800000 twice, whose sum 0xff000000 is beyond
			// the signed maximum.
			expectSame ("add_epi32", fast::add_epi32 (fi, fj), twin::add_epi32 (ti, tj), a, b);
			// Compares as signed: the bits of -0.0f are the smallest int32.
			expectSame ("cmpgt_epi32", fast::cmpgt_epi32 (fi, fj), twin::cmpgt_epi32 (ti, tj), a, b);
			EXPECT_EQ (fast::cvtsi128_si32 (fi), twin::cvtsi128_si32 (ti));
			EXPECT_EQ (bits (fast::cvtss_f32 (fa)), bits (twin::cvtss_f32 (ta)));
		}
}

TEST (SimdTwin, DoubleLanesAndConversionsGiveTheSameBits)
{
	const std::vector<double> v = edgeDoubles ();
	for (double a : v)
		for (double b : v)
		{
			// set_pd takes the high lane first, so a lands in the low lane of fa.
			const fast::f64x2 fa = fast::set_pd (b, a), fb = fast::set_pd (a, b);
			const twin::f64x2 ta = twin::set_pd (b, a), tb = twin::set_pd (a, b);
			// Narrowed for the failure message only, which may therefore show a rounded value.
			const auto fa32 = static_cast<float> (a), fb32 = static_cast<float> (b);
			expectSameArithmetic ("add_pd", fast::add_pd (fa, fb), twin::add_pd (ta, tb), fa32, fb32);
			expectSameArithmetic ("sub_pd", fast::sub_pd (fa, fb), twin::sub_pd (ta, tb), fa32, fb32);
			expectSameArithmetic ("mul_pd", fast::mul_pd (fa, fb), twin::mul_pd (ta, tb), fa32, fb32);
			expectSame ("cvtpd_ps", fast::cvtpd_ps (fa), twin::cvtpd_ps (ta), fa32, fb32);
			expectSame ("min_pd", fast::min_pd (fa, fb), twin::min_pd (ta, tb), fa32, fb32);
			expectSame ("max_pd", fast::max_pd (fa, fb), twin::max_pd (ta, tb), fa32, fb32);
			expectSame ("castpd_si128", fast::castpd_si128 (fa), twin::castpd_si128 (ta), fa32, fb32);
			expectSame ("castpd_ps", fast::castpd_ps (fa), twin::castpd_ps (ta), fa32, fb32);
		}
}

TEST (SimdTwin, LoadsAndStoresMoveTheSameBytes)
{
	alignas (16) const float source[4] = {1.0f, -0.0f, fromBits (0x7fa00001u), 3.0f};
	const auto* p = reinterpret_cast<const fast::i32x4*> (source);
	const auto* q = reinterpret_cast<const twin::i32x4*> (source);
	EXPECT_EQ (bits (fast::loadl_epi64 (p)), bits (twin::loadl_epi64 (q)));
	// Both start zeroed, so comparing all 16 bytes also checks the upper half, which the 8-byte
	// store must leave alone.
	alignas (16) float a[4] = {}, b[4] = {};
	fast::storel_epi64 (reinterpret_cast<fast::i32x4*> (a), fast::loadl_epi64 (p));
	twin::storel_epi64 (reinterpret_cast<twin::i32x4*> (b), twin::loadl_epi64 (q));
	EXPECT_EQ (0, std::memcmp (a, b, sizeof a));
	fast::store_ps (a, fast::setr_ps (5.0f, 6.0f, 7.0f, 8.0f));
	twin::store_ps (b, twin::setr_ps (5.0f, 6.0f, 7.0f, 8.0f));
	EXPECT_EQ (0, std::memcmp (a, b, sizeof a));
	// 0x1.8p-1060 is a subnormal double, so flushing it to zero on the way would show.
	alignas (16) const double wide[2] = {-0.0, 0x1.8p-1060};
	expectSame ("load_pd", fast::load_pd (wide), twin::load_pd (wide), 0, 0);
	expectSame ("load_ps", fast::load_ps (source), twin::load_ps (source), 0, 0);
	expectSame ("set1_epi32", fast::set1_epi32 (-7), twin::set1_epi32 (-7), 0, 0);
	expectSame ("setr_epi32", fast::setr_epi32 (1, -1, 0, 5), twin::setr_epi32 (1, -1, 0, 5), 0, 0);
	// Lane 0 holds the sign bit alone and the other three must be zero.
	expectSame ("set_ss", fast::set_ss (-0.0f), twin::set_ss (-0.0f), 0, 0);
	expectSame ("setzero", fast::setzero_ps (), twin::setzero_ps (), 0, 0);
	expectSame ("set1", fast::set1_ps (2.0f), twin::set1_ps (2.0f), 0, 0);
	expectSame ("set1_pd", fast::set1_pd (2.0), twin::set1_pd (2.0), 0, 0);
	expectSame ("setzero_pd", fast::setzero_pd (), twin::setzero_pd (), 0, 0);
}

}  // namespace
}  // namespace k39::test
#endif
