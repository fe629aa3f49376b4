#include "cknob.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"

namespace VSTGUI {

CAnimKnob::CAnimKnob (const CRect& s, IControlListener* l, int32 t, CBitmap* bg, const CPoint& off)
    : CKnob (s, l, t, bg, nullptr, off)
{
	heightOfOneImage = s.getHeight ();
	autoComputeHeightOfOneImage ();
}

CAnimKnob::CAnimKnob (const CRect& s, IControlListener* l, int32 t, int32 count, CCoord height, CBitmap* bg,
                      const CPoint& off)
    : CKnob (s, l, t, bg, nullptr, off)
{
	subPixmaps = count;
	heightOfOneImage = height;
}

CAnimKnob::~CAnimKnob () = default;

void CAnimKnob::setBackground (CBitmap* bg)
{
	CKnob::setBackground (bg);
	if (heightOfOneImage <= 0)
		heightOfOneImage = getHeight ();
	subPixmaps = 0;
	autoComputeHeightOfOneImage ();
}

int32 CAnimKnob::getSubImageIndex () const
{
	if (subPixmaps <= 0)
		return 0;
	float v = getValueNormalized ();
	if (inverseBitmap)
		v = 1.f - v;
	int32 index = static_cast<int32> (v * static_cast<float> (subPixmaps - 1) + 0.5f);
	return std::max (0, std::min (index, subPixmaps - 1));
}

void CAnimKnob::draw (CDrawContext* context)
{
	if (background)
	{
		CPoint where (offset.x, offset.y + heightOfOneImage * getSubImageIndex ());
		context->drawBitmap (background, size, where, alphaValue);
	}
	setDirty (false);
}

}  // namespace VSTGUI
