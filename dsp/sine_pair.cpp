#include "dsp/sine_pair.h"

namespace k39::dsp::cr::detail {

const SinePairConstants kSinePairConstants = {
    {2.0 * kHalfPiHi, 2.0 * kHalfPiHi},
    {2.0 * kHalfPiLo, 2.0 * kHalfPiLo},
    {-2.0 * kHalfPiHi, -2.0 * kHalfPiHi},
    {{kSineQ[0], kSineQ[0]},
     {kSineQ[1], kSineQ[1]},
     {kSineQ[2], kSineQ[2]},
     {kSineQ[3], kSineQ[3]},
     {kSineQ[4], kSineQ[4]},
     {kSineQ[5], kSineQ[5]},
     {kSineQ[6], kSineQ[6]},
     {kSineQ[7], kSineQ[7]}},
};

simd::f32x4 sinPairByLane (simd::f32x4 x)
{
	const float right = simd::cvtss_f32 (simd::shuffle_ps<simd::shuffleMask (1, 1, 1, 1)> (x, x));
	return simd::unpacklo_ps (simd::set_ss (cr::sin (simd::cvtss_f32 (x))), simd::set_ss (cr::sin (right)));
}

}  // namespace k39::dsp::cr::detail
