// Two correctly rounded sines at once, one argument per lane, for the output shaper, whose
// channels take their sines side by side.
#pragma once

#include "dsp/always_inline.h"
#include "dsp/crmath.h"

#include "dsp/simd.h"

#include <cstdint>
#include <limits>

namespace k39::dsp::cr {

namespace detail {

// The constants of sineFoldedPair, each in both lanes. They are defined out of line so that the
// compiler reads each one as the operand of the instruction that uses it: a vector of equal
// lanes written in place is rebuilt by GCC from its scalar with a load and a shuffle each time.
// Plain arrays, so that they are constant data from the start.
struct SinePairConstants
{
	alignas (16) double piHi[2];
	alignas (16) double piLo[2];
	alignas (16) double minusPiHi[2];
	alignas (16) double q[8][2];
};
extern const SinePairConstants kSinePairConstants;

// sineFolded of both double lanes: the same operations in the same order, so each lane gets
// the bits that sineFolded gives for it.
K39_ALWAYS_INLINE simd::f64x2 sineFoldedPair (simd::f64x2 dx)
{
	const SinePairConstants& k = kSinePairConstants;
	const simd::f64x2 piLo = simd::load_pd (k.piLo);
	const simd::f64x2 mirroredUp = simd::add_pd (simd::sub_pd (simd::load_pd (k.piHi), dx), piLo);
	const simd::f64x2 mirroredDown = simd::sub_pd (simd::sub_pd (simd::load_pd (k.minusPiHi), dx), piLo);
	// min_pd (a, b) is a < b ? a : b and max_pd (a, b) is a > b ? a : b, as in sineFolded.
	const simd::f64x2 t = simd::max_pd (mirroredDown, simd::min_pd (mirroredUp, dx));

	const simd::f64x2 u = simd::mul_pd (t, t);
	const simd::f64x2 u2 = simd::mul_pd (u, u);
	// The table is a namespace-scope constant, so the lambda reads it without a capture.
	auto term = [u] (int i) {
		const double (*q)[2] = kSinePairConstants.q;
		return simd::add_pd (simd::load_pd (q[i]), simd::mul_pd (u, simd::load_pd (q[i + 1])));
	};
	const simd::f64x2 a = simd::add_pd (term (0), simd::mul_pd (u2, term (2)));
	const simd::f64x2 b = simd::add_pd (term (4), simd::mul_pd (u2, term (6)));
	return simd::add_pd (simd::mul_pd (t, a), simd::mul_pd (simd::mul_pd (t, simd::mul_pd (u2, u2)), b));
}

// nearHalfway of both lanes (true if either is near). The low 32 bits of each double sit in
// 32-bit lanes 0 and 2. nearHalfway compares low - (0x10000000 - kWindow) with 2 kWindow as
// unsigned numbers; the integer comparison here is signed, so both sides are moved by 2^31
// (adding 2^31 modulo 2^32 turns the unsigned order into the signed one).
K39_ALWAYS_INLINE bool eitherNearHalfway (simd::f64x2 y)
{
	constexpr uint32_t kOffset = 0x80000000u - (0x10000000u - kWindow);
	const simd::i32x4 low = simd::and_si128 (simd::castpd_si128 (y), simd::set1_epi32 (0x1fffffff));
	const simd::i32x4 moved = simd::add_epi32 (low, simd::set1_epi32 (static_cast<int32_t> (kOffset)));
	constexpr int32_t kMovedLimit = std::numeric_limits<int32_t>::min () + static_cast<int32_t> (2 * kWindow);
	const simd::i32x4 far = simd::cmpgt_epi32 (moved, simd::set1_epi32 (kMovedLimit));
	return (simd::movemask_ps (simd::castsi128_ps (far)) & 5) != 5;
}

// sin of lanes 0 and 1 one by one, for the arguments the vector path leaves alone.
simd::f32x4 sinPairByLane (simd::f32x4 x);

}  // namespace detail

// sin of lanes 0 and 1 of x in lanes 0 and 1 of the result (lanes 2 and 3 zero), bit for bit
// cr::sin of each lane. Two arguments within the fold range whose double results are not near
// halfway, nearly every pair the shaper sees, take one vector evaluation; any other pair goes
// through cr::sin lane by lane.
K39_ALWAYS_INLINE simd::f32x4 sinPair (simd::f32x4 x)
{
	const simd::f32x4 magnitude = simd::and_ps (x, simd::castsi128_ps (simd::set1_epi32 (0x7fffffff)));
	// False for NaN, like the test in sin.
	const int folded = simd::movemask_ps (simd::cmple_ps (magnitude, simd::set1_ps (detail::kFoldLimit))) & 3;
	if (K39_UNLIKELY (folded != 3))
		return detail::sinPairByLane (x);
	const simd::f64x2 y = detail::sineFoldedPair (simd::cvtps_pd (x));
	if (K39_UNLIKELY (detail::eitherNearHalfway (y)))
		return detail::sinPairByLane (x);
	return simd::cvtpd_ps (y);
}

}  // namespace k39::dsp::cr
