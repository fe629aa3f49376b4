#pragma once
#include "ccolor.h"
#include <map>

namespace VSTGUI {

// Colour gradient: colours at positions 0 to 1.
class CGradient : public CBaseObject
{
public:
	using ColorStopMap = std::multimap<double, CColor>;
	static CGradient* create (const ColorStopMap& colorStopMap);
	static CGradient* create (double color1Start, double color2Start, const CColor& color1, const CColor& color2);
	void addColorStop (double start, const CColor& color);
	void addColorStop (const std::pair<double, CColor>& stop) { addColorStop (stop.first, stop.second); }
	const ColorStopMap& getColorStops () const { return colorStops; }

protected:
	explicit CGradient (const ColorStopMap& map)
	    : colorStops (map)
	{}
	ColorStopMap colorStops;
};

}  // namespace VSTGUI
