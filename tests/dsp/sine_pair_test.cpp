// Two sines at once against cr::sin, lane by lane and bit for bit: the vector path, the way out
// of it for arguments beyond the fold range or NaN in either lane, and the way out for results
// near halfway between two floats.
#include "dsp/sine_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace k39::test {
namespace {

namespace cr = dsp::cr;

uint32_t bits (float x) { return dsp::bitCast<uint32_t> (x); }
float fromBits (uint32_t b) { return dsp::bitCast<float> (b); }

// Arguments within the fold range whose double result lies near halfway, so that sin itself
// takes its table path for them (found by a scan of [0.5, 3pi/2]).
const uint32_t kNearHalfway[] = {0x3f86b3d2u, 0x3fa0fa4eu, 0x401f2100u, 0x40241807u};

void expectPairMatches (float a, float b)
{
	const dsp::simd::f32x4 r = cr::sinPair (dsp::simd::setr_ps (a, b, 7.0f, -1.0f));
	alignas (16) float lanes[4];
	dsp::simd::store_ps (lanes, r);
	EXPECT_EQ (bits (lanes[0]), bits (cr::sin (a))) << "left " << a << " beside " << b;
	EXPECT_EQ (bits (lanes[1]), bits (cr::sin (b))) << "right " << b << " beside " << a;
	EXPECT_EQ (bits (lanes[2]), 0u);
	EXPECT_EQ (bits (lanes[3]), 0u);
}

// The vector check finds them in either lane, and passes a pair of ordinary arguments.
TEST (SinePair, NearHalfwayArgumentsAreFoundInEitherLane)
{
	const auto nearInPair = [] (float a, float b) {
		return cr::detail::eitherNearHalfway (cr::detail::sineFoldedPair (dsp::simd::set_pd (b, a)));
	};
	const float ordinary = 0.75f;
	ASSERT_FALSE (cr::detail::nearHalfway (cr::detail::sineFolded (ordinary)));
	EXPECT_FALSE (nearInPair (ordinary, -ordinary));
	for (uint32_t b : kNearHalfway)
	{
		const float x = fromBits (b);
		EXPECT_TRUE (cr::detail::nearHalfway (cr::detail::sineFolded (x))) << x;
		EXPECT_TRUE (cr::detail::nearHalfway (cr::detail::sineFolded (-x))) << x;
		EXPECT_TRUE (nearInPair (x, ordinary)) << x;
		EXPECT_TRUE (nearInPair (ordinary, -x)) << x;
	}
}

TEST (SinePair, EdgeArgumentsInEitherLane)
{
	const float inf = std::numeric_limits<float>::infinity ();
	const float fold = cr::detail::kFoldLimit;
	std::vector<float> v = {0.0f,
	                        -0.0f,
	                        1e-45f,
	                        -1e-45f,
	                        1.17549435e-38f,
	                        1e-20f,
	                        0.5f,
	                        1.5707963f,
	                        -1.5707964f,
	                        3.1415927f,
	                        -3.1415925f,
	                        fold,
	                        -fold,
	                        std::nextafter (fold, inf),
	                        -std::nextafter (fold, inf),
	                        std::nextafter (fold, 0.0f),
	                        5.0f,
	                        100.0f,
	                        fromBits (0x46199998u),  // sin's own hard case, beyond the fold range
	                        3.40282347e38f,
	                        -3.40282347e38f,
	                        inf,
	                        -inf,
	                        fromBits (0x7fc00000u),
	                        fromBits (0xff800001u)};
	for (uint32_t b : kNearHalfway)
	{
		v.push_back (fromBits (b));
		v.push_back (-fromBits (b));
	}
	for (float a : v)
		for (float b : v)
			expectPairMatches (a, b);
}

TEST (SinePair, StridedSweepOfEveryFloat)
{
	// Every 997th bit pattern of each sign, the right lane a fixed distance behind the left, so
	// that both lanes run through the fold range, the rest and NaN.
	for (uint64_t b = 0; b <= 0xffffffffu; b += 997)
	{
		const uint32_t left = static_cast<uint32_t> (b);
		const uint32_t right = left ^ 0x80400000u;
		const dsp::simd::f32x4 r = cr::sinPair (dsp::simd::setr_ps (fromBits (left), fromBits (right), 0.0f, 0.0f));
		alignas (16) float lanes[4];
		dsp::simd::store_ps (lanes, r);
		ASSERT_EQ (bits (lanes[0]), bits (cr::sin (fromBits (left)))) << std::hex << left;
		ASSERT_EQ (bits (lanes[1]), bits (cr::sin (fromBits (right)))) << std::hex << right;
	}
}

}  // namespace
}  // namespace k39::test
