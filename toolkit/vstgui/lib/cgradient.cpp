#include "cgradient.h"

namespace VSTGUI {

CGradient* CGradient::create (const ColorStopMap& colorStopMap) { return new CGradient (colorStopMap); }

CGradient* CGradient::create (double color1Start, double color2Start, const CColor& color1, const CColor& color2)
{
	ColorStopMap map;
	map.emplace (color1Start, color1);
	map.emplace (color2Start, color2);
	return new CGradient (map);
}

void CGradient::addColorStop (double start, const CColor& color) { colorStops.emplace (start, color); }

}  // namespace VSTGUI
