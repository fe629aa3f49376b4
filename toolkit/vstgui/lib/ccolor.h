#pragma once
#include "vstguibase.h"

namespace VSTGUI {

// RGBA colour, 8 bits a channel, alpha 255 opaque.
struct CColor
{
	constexpr CColor () = default;
	constexpr CColor (uint8 r, uint8 g, uint8 b, uint8 a = 255)
	    : red (r)
	    , green (g)
	    , blue (b)
	    , alpha (a)
	{}
	constexpr bool operator== (const CColor& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	constexpr bool operator!= (const CColor& o) const { return !(*this == o); }
	double normRed () const { return red / 255.; }
	double normGreen () const { return green / 255.; }
	double normBlue () const { return blue / 255.; }
	double normAlpha () const { return alpha / 255.; }
	uint8 red{0};
	uint8 green{0};
	uint8 blue{0};
	uint8 alpha{255};
};

constexpr CColor kTransparentCColor (255, 255, 255, 0);
constexpr CColor kBlackCColor (0, 0, 0, 255);
constexpr CColor kWhiteCColor (255, 255, 255, 255);
constexpr CColor kGreyCColor (127, 127, 127, 255);
constexpr CColor kRedCColor (255, 0, 0, 255);
constexpr CColor kGreenCColor (0, 255, 0, 255);
constexpr CColor kBlueCColor (0, 0, 255, 255);
constexpr CColor kYellowCColor (255, 255, 0, 255);
constexpr CColor kCyanCColor (0, 255, 255, 255);
constexpr CColor kMagentaCColor (255, 0, 255, 255);

}  // namespace VSTGUI
