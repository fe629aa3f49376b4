#include "cvumeter.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"

namespace VSTGUI {

CVuMeter::CVuMeter (const CRect& s, CBitmap* on, CBitmap* off, int32 leds, int32 st)
    : CControl (s)
    , nbLed (leds)
    , style (st)
{
	if (on)
		onBitmap = on;
	if (off)
		offBitmap = off;
	setMouseEnabled (false);
}

CVuMeter::~CVuMeter () = default;

void CVuMeter::setDirty (bool state) { CControl::setDirty (state); }

void CVuMeter::draw (CDrawContext* context)
{
	float target = getValueNormalized ();
	// A rising value shows at once; a falling one drops by the step each redraw.
	if (target >= displayed || decreaseValue >= 1.f || decreaseValue <= 0.f)
		displayed = target;
	else
		displayed = std::max (target, displayed - decreaseValue);
	if (displayed != target)
		invalid ();
	float shown = displayed;
	if (nbLed > 0)
		shown = std::floor (shown * nbLed + 0.5f) / static_cast<float> (nbLed);
	bool vertical = !(style & kHorizontal);
	CRect onRect = size;
	if (vertical)
		onRect.top = size.bottom - size.getHeight () * shown;
	else
		onRect.right = size.left + size.getWidth () * shown;
	if (offBitmap || onBitmap)
	{
		if (offBitmap)
			context->drawBitmap (offBitmap, size, CPoint (0, 0), alphaValue);
		if (onBitmap && !onRect.isEmpty ())
			context->drawBitmap (onBitmap, onRect, CPoint (onRect.left - size.left, onRect.top - size.top), alphaValue);
	}
	else
	{
		context->setDrawMode (kAliasing);
		context->setFillColor (offColor);
		context->drawRect (size, kDrawFilled);
		if (!onRect.isEmpty ())
		{
			context->setFillColor (onColor);
			context->drawRect (onRect, kDrawFilled);
		}
		if (nbLed > 1)
		{
			// gaps between the segments
			context->setFillColor (offColor);
			for (int32 i = 1; i < nbLed; ++i)
			{
				if (vertical)
				{
					CCoord y = size.top + size.getHeight () * i / nbLed;
					context->drawRect (CRect (size.left, y - 0.5, size.right, y + 0.5), kDrawFilled);
				}
				else
				{
					CCoord x = size.left + size.getWidth () * i / nbLed;
					context->drawRect (CRect (x - 0.5, size.top, x + 0.5, size.bottom), kDrawFilled);
				}
			}
		}
	}
	setDirty (false);
}

}  // namespace VSTGUI
