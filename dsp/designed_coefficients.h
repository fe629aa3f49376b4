// The designed oversampling filter set (generated from dsp/data/quarter_band_filter.txt) as the
// sound path holds it. The controller sends the same values in its coefficient message.
#pragma once

#include "dsp/quarter_band_coefficients.h"
#include "dsp/quarter_band_filter.h"

namespace k39::dsp {

inline FilterCoefficients designedCoefficients ()
{
	FilterCoefficients c{};
	for (int i = 0; i < 10; ++i)
	{
		c.a[i] = kQuarterBandBlockA[i];
		c.b[i] = kQuarterBandBlockB[i];
	}
	return c;
}

}  // namespace k39::dsp
