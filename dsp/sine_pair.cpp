#include "dsp/sine_pair.h"

namespace k39::dsp::cr::detail {

simd::f32x4 sinPairByLane (simd::f32x4 x)
{
	const float right = simd::cvtss_f32 (simd::shuffle_ps<simd::shuffleMask (1, 1, 1, 1)> (x, x));
	return simd::unpacklo_ps (simd::set_ss (cr::sin (simd::cvtss_f32 (x))), simd::set_ss (cr::sin (right)));
}

}  // namespace k39::dsp::cr::detail
