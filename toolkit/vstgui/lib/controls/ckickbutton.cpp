#include "cbuttons.h"

#include "controlgeometry.h"
#include "../cbitmap.h"
#include "../cdrawcontext.h"

namespace VSTGUI {

CKickButton::CKickButton (const CRect& s, IControlListener* l, int32 t, CBitmap* bg, const CPoint& off)
    : CControl (s, l, t, bg)
    , offset (off)
{
	heightOfOneImage = s.getHeight ();
	subPixmaps = 2;
	setWantsFocus (true);
}

CKickButton::CKickButton (const CRect& s, IControlListener* l, int32 t, CCoord height, CBitmap* bg, const CPoint& off)
    : CControl (s, l, t, bg)
    , offset (off)
{
	heightOfOneImage = height;
	subPixmaps = 2;
	setWantsFocus (true);
}

CKickButton::~CKickButton () = default;

void CKickButton::setBackground (CBitmap* bg)
{
	CControl::setBackground (bg);
	if (heightOfOneImage <= 0)
		heightOfOneImage = getHeight ();
}

void CKickButton::draw (CDrawContext* context)
{
	bool pressed = value == getMax ();
	if (background)
	{
		CPoint where (offset.x, offset.y + (pressed ? heightOfOneImage : 0));
		context->drawBitmap (background, size, where, alphaValue);
	}
	else
	{
		CRect r = size;
		context->setDrawMode (kAntiAliasing);
		context->setLineWidth (1);
		context->setFillColor (pressed ? CColor (100, 100, 100, 255) : CColor (200, 200, 200, 255));
		context->setFrameColor (kBlackCColor);
		context->drawRect (r, kDrawFilledAndStroked);
	}
	setDirty (false);
}

CMouseEventResult CKickButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	fEntryState = value;
	beginEdit ();
	return onMouseMoved (where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	float before = value;
	value = pointInRect (where, size) ? getMax () : getMin ();
	if (value != before)
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp (CPoint&, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	// The press counts when released over the button: max, then back to min.
	if (value > getMin ())
		valueChanged ();
	value = getMin ();
	valueChanged ();
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseCancel ()
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	value = fEntryState;
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

int32 CKickButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER && keyCode.virt != VKEY_SPACE)
		return -1;
	beginEdit ();
	value = getMax ();
	valueChanged ();
	value = getMin ();
	valueChanged ();
	invalid ();
	endEdit ();
	return 1;
}

}  // namespace VSTGUI
