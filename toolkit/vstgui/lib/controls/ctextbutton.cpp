#include "cbuttons.h"

#include "controlgeometry.h"
#include "../cdrawcontext.h"
#include "../cgraphicspath.h"

namespace VSTGUI {

CTextButton::CTextButton (const CRect& s, IControlListener* l, int32 t, UTF8StringPtr txt, Style st)
    : CControl (s, l, t)
    , title (txt)
    , style (st)
    , font (kNormalFont)
{
	setWantsFocus (true);
}

CTextButton::~CTextButton () = default;

void CTextButton::setFont (CFontDesc* f)
{
	if (f)
		font = f;
	setDirty ();
}

void CTextButton::draw (CDrawContext* context)
{
	bool highlighted = value > getMin () + getRange () / 2.f;
	CRect r = size;
	r.inset (frameWidth / 2., frameWidth / 2.);
	CGraphicsPath path;
	path.addRoundRect (r, roundRadius);
	context->setDrawMode (kAntiAliasing);
	context->setFillColor (highlighted ? backColorHighlighted : backColor);
	context->drawGraphicsPath (&path, CDrawContext::kPathFilled);
	if (frameWidth > 0)
	{
		context->setLineWidth (frameWidth);
		context->setFrameColor (highlighted ? frameColorHighlighted : frameColor);
		context->drawGraphicsPath (&path, CDrawContext::kPathStroked);
	}
	if (!title.empty ())
	{
		context->setFont (font);
		context->setFontColor (highlighted ? textColorHighlighted : textColor);
		context->drawString (title, size, kCenterText, true);
	}
	setDirty (false);
}

CMouseEventResult CTextButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	fEntryState = value;
	beginEdit ();
	return onMouseMoved (where, buttons);
}

CMouseEventResult CTextButton::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	bool inside = pointInRect (where, size);
	float before = value;
	if (style == kKickStyle)
		value = inside ? getMax () : getMin ();
	else
		value = inside ? (fEntryState > getMin () ? getMin () : getMax ()) : fEntryState;
	if (value != before)
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp (CPoint&, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	if (style == kKickStyle)
	{
		if (value > getMin ())
			valueChanged ();
		value = getMin ();
		valueChanged ();
	}
	else if (value != fEntryState)
	{
		valueChanged ();
	}
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel ()
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	value = fEntryState;
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

int32 CTextButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER && keyCode.virt != VKEY_SPACE)
		return -1;
	beginEdit ();
	if (style == kKickStyle)
	{
		value = getMax ();
		valueChanged ();
		value = getMin ();
	}
	else
	{
		value = value > getMin () ? getMin () : getMax ();
	}
	valueChanged ();
	invalid ();
	endEdit ();
	return 1;
}

}  // namespace VSTGUI
