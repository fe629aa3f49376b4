/*
 * Draws a two-state button and flips it on a left click or on Return, Enter or Space; both kinds
 * of input go through toggle(), which reports the new value inside a begin/end edit pair.
 */
#include "cbuttons.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"

namespace VSTGUI {

COnOffButton::COnOffButton (const CRect& s, IControlListener* l, int32 t, CBitmap* bg, int32 st)
    : CControl (s, l, t, bg)
    , style (st)
{
	heightOfOneImage = s.getHeight ();
	subPixmaps = 2;
	setWantsFocus (true);
}

COnOffButton::~COnOffButton () = default;

void COnOffButton::draw (CDrawContext* context)
{
	// Strictly above the midpoint counts as on, so 0.5 in a 0 to 1 range is off; toggle() uses the
	// same test.
	bool on = value > getMin () + getRange () / 2.f;
	if (background)
	{
		context->drawBitmap (background, size, CPoint (0, on ? heightOfOneImage : 0), alphaValue);
	}
	else
	{
		context->setDrawMode (kAntiAliasing);
		context->setLineWidth (1);
		context->setFillColor (on ? CColor (230, 230, 230, 255) : CColor (70, 70, 70, 255));
		context->setFrameColor (kBlackCColor);
		context->drawRect (size, kDrawFilledAndStroked);
	}
	setDirty (false);
}

CMouseEventResult COnOffButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	toggle ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 COnOffButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER && keyCode.virt != VKEY_SPACE)
		return -1;
	toggle ();
	return 1;
}

void COnOffButton::toggle ()
{
	beginEdit ();
	// Lands on an end of the range whatever the old value: 0.3 in 0 to 1 becomes 1.
	value = value > getMin () + getRange () / 2.f ? getMin () : getMax ();
	invalid ();
	valueChanged ();
	endEdit ();
}

}  // namespace VSTGUI
