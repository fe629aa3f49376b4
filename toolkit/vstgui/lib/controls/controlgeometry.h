#pragma once
// Hit testing shared by the push buttons: a press that is dragged off the button and back.
#include "../crect.h"

namespace VSTGUI {

// True when p lies inside r, its right and bottom edges included.
inline bool pointInRect (const CPoint& p, const CRect& r)
{
	return p.x >= r.left && p.y >= r.top && p.x <= r.right && p.y <= r.bottom;
}

}  // namespace VSTGUI
