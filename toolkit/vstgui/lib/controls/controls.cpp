/*
 * Implements the value handling shared by the controls and, on top of it, the knobs, buttons, text
 * fields and level meter. Input handlers change value, request a redraw with invalid() and tell
 * listeners through valueChanged(), bracketed by beginEdit() and endEdit() so that a gesture
 * counts as one edit. For knob drags and press buttons the edit opens in onMouseDown and stays
 * open until onMouseUp or onMouseCancel, so a path that ends the gesture must close it. Many
 * handlers write value directly instead of through setValue(), and then have to keep it within
 * vmin and vmax themselves.
 */
#include "cbuttons.h"
#include "ccontrol.h"
#include "cknob.h"
#include "cparamdisplay.h"
#include "ctextedit.h"
#include "ctextlabel.h"
#include "cvumeter.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "../cframe.h"
#include "../cgraphicspath.h"

#include <cmath>
#include <cstdio>

namespace VSTGUI {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr float kLinearDragRange = 200.f;  // pixels of vertical drag for the whole range

// All four edges count as inside: for a rect from 0 to 20, a press at x = 20 is still a hit.
bool pointInRect (const CPoint& p, const CRect& r)
{
	return p.x >= r.left && p.y >= r.top && p.x <= r.right && p.y <= r.bottom;
}
}  // namespace

//------------------------------------------------------------------------
// CControl
CControl::CControl (const CRect& s, IControlListener* l, int32 t, CBitmap* bg)
    : CView (s)
    , listener (l)
    , tag (t)
{
	if (bg)
		background = bg;
}

CControl::~CControl () = default;

void CControl::setValue (float val)
{
	if (val < vmin)
		val = vmin;
	else if (val > vmax)
		val = vmax;
	// NaN fails both comparisons above and so arrives here unclamped; it is the one value that
	// does not equal itself.
	if (!(val == val))
		val = vmin;  // not a number
	value = val;
}

void CControl::setValueNormalized (float val)
{
	// Written as a negation so that NaN, for which val >= 0 is false, also becomes 0.
	if (!(val >= 0.f))
		val = 0.f;
	else if (val > 1.f)
		val = 1.f;
	// Maps 0..1 onto the real range: with vmin -10 and vmax 10, 0.75 gives -10 + 0.75 * 20 = 5.
	setValue (vmin + val * getRange ());
}

float CControl::getValueNormalized () const
{
	float range = getRange ();
	// An empty range has no meaningful position, and dividing by it would give NaN or infinity.
	if (range == 0.f)
		return 0.f;
	return (value - vmin) / range;
}

// Clamps after code has written value directly, as a knob drag does; setValue() already clamps for
// its callers.
void CControl::bounceValue ()
{
	if (value > vmax)
		value = vmax;
	else if (value < vmin)
		value = vmin;
}

void CControl::setTag (int32 val)
{
	if (val == tag)
		return;
	// Listeners are called on both sides of the assignment: during controlTagWillChange the
	// control still carries the old tag, during controlTagDidChange the new one.
	forEachControlListener ([this] (IControlListener* l) { l->controlTagWillChange (this); });
	tag = val;
	forEachControlListener ([this] (IControlListener* l) { l->controlTagDidChange (this); });
}

void CControl::registerControlListener (IControlListener* l)
{
	// Null and repeated registrations are ignored, so a listener is held once in this list and one
	// unregister call removes it.
	if (l && std::find (subListeners.begin (), subListeners.end (), l) == subListeners.end ())
		subListeners.push_back (l);
}

void CControl::unregisterControlListener (IControlListener* l)
{
	// Does nothing when the listener is not in the list.
	subListeners.erase (std::remove (subListeners.begin (), subListeners.end (), l), subListeners.end ());
}

void CControl::beginEdit ()
{
	// Edits nest through a counter, and only the outermost begin is announced. An inner begin/end
	// pair inside a running drag therefore stays silent.
	if (++editing != 1)
		return;
	// A listener may release the last other reference to this control; the guard keeps the object
	// alive until the notification loop has finished.
	SharedPointer<CControl> guard (this);
	forEachControlListener ([this] (IControlListener* l) { l->controlBeginEdit (this); });
}

void CControl::endEdit ()
{
	// An endEdit() without a matching begin is ignored, which keeps the counter from dropping
	// below zero. The closing notification goes out when the count returns to zero.
	if (editing == 0 || --editing != 0)
		return;
	SharedPointer<CControl> guard (this);
	forEachControlListener ([this] (IControlListener* l) { l->controlEndEdit (this); });
}

void CControl::valueChanged ()
{
	// Same lifetime guard as in beginEdit(), since a listener may react to the value by removing
	// the control.
	SharedPointer<CControl> guard (this);
	forEachControlListener ([this] (IControlListener* l) { l->valueChanged (this); });
}

bool CControl::isDirty () const { return CView::isDirty (); }

void CControl::setDirty (bool val) { CView::setDirty (val); }

void CControl::setMouseEnabled (bool state) { CView::setMouseEnabled (state); }

// Derives whichever of the two figures is missing from the background's height. A known image
// count wins: 400 pixels and 10 images give a height of 40. Otherwise the count comes from the
// height and fractions are cut off, so 410 pixels at 40 each still give 10. Without a background
// both stay as they are.
void IMultiBitmapControl::autoComputeHeightOfOneImage ()
{
	CView* view = dynamic_cast<CView*> (this);
	if (!view || !view->getBackground ())
		return;
	CCoord h = view->getBackground ()->getHeight ();
	if (subPixmaps > 0)
		heightOfOneImage = h / subPixmaps;
	else if (heightOfOneImage > 0)
		subPixmaps = static_cast<int32> (h / heightOfOneImage);
}

//------------------------------------------------------------------------
// CKnob
CKnob::CKnob (const CRect& s, IControlListener* l, int32 t, CBitmap* bg, CBitmap* handle, const CPoint& off,
              int32 style)
    : CControl (s, l, t, bg)
    , offset (off)
    , drawStyle (style)
{
	if (handle)
		handleBitmap = handle;
	// Angles are in radians and y grows downwards, so 3/4 pi (135 degrees) points to the lower
	// left. The sweep of 270 degrees runs over the top and ends at the lower right, leaving a 90
	// degree gap at the bottom.
	setStartAngle (static_cast<float> (3. * kPi / 4.));
	setRangeAngle (static_cast<float> (3. * kPi / 2.));
	setWantsFocus (true);
}

CKnob::~CKnob () = default;

void CKnob::setStartAngle (float val)
{
	startAngle = val;
	compute ();
}

void CKnob::setRangeAngle (float val)
{
	rangeAngle = val;
	compute ();
}

void CKnob::compute ()
{
	// Half of the gap that the sweep leaves open: a 270 degree range leaves 90 degrees, so this
	// becomes 45 degrees (pi / 4).
	halfAngle = (2.f * static_cast<float> (kPi) - std::fabs (rangeAngle)) * 0.5f;
	setDirty ();
}

void CKnob::setViewSize (const CRect& rect, bool inval)
{
	CControl::setViewSize (rect, inval);
	compute ();
}

void CKnob::setHandleBitmap (CBitmap* bitmap)
{
	handleBitmap = bitmap;
	setDirty ();
}

int32 CKnob::knobMode () const
{
	CFrame* frame = getFrame ();
	// A knob that is not attached to a frame has no shared setting to ask and behaves as linear.
	return frame ? frame->getKnobMode () : kLinearMode;
}

// Turns the value into a point on the ellipse inscribed in the view, shrunk by inset. The result
// is relative to the view's own top left corner, so callers add size.left and size.top. With the
// default angles a normalized 0.5 gives 135 + 135 = 270 degrees, which is top centre.
void CKnob::valueToPoint (CPoint& point) const
{
	double alpha = getValueNormalized () * rangeAngle + startAngle;
	double rx = getWidth () / 2. - inset, ry = getHeight () / 2. - inset;
	point.x = getWidth () / 2. + std::cos (alpha) * rx;
	point.y = getHeight () / 2. + std::sin (alpha) * ry;
}

// The reverse of valueToPoint(): takes a point relative to the view and returns a value in
// vmin..vmax. Only the direction from the centre matters, not the distance.
float CKnob::valueFromPoint (CPoint& point) const
{
	double angle = std::atan2 (point.y - getHeight () / 2., point.x - getWidth () / 2.);
	double range = std::fabs (rangeAngle);
	// Avoids the division by range below.
	if (range <= 0)
		return vmin;
	// Angular distance from the start angle, wrapped into one turn. The added 4 pi keeps the fmod
	// argument positive for start angles up to 3 pi. A point straight above the centre is at -90
	// degrees: -90 - 135 + 720 = 495, wrapped to 135, and 135 / 270 = 0.5.
	double d = std::fmod (angle - startAngle + 4 * kPi, 2 * kPi);
	double v;
	// Beyond the sweep the point lies in the gap, which is split in the middle. With the defaults,
	// d = 285 is 15 degrees past the end and gives 1, while d = 345 is 75 past it, more than half
	// of the 90 degree gap, and gives 0.
	if (d <= range)
		v = d / range;
	else
		v = (d - range) < (2 * kPi - range) / 2. ? 1. : 0.;  // dead zone: nearer end
	return vmin + static_cast<float> (v) * getRange ();
}

CRect CKnob::handleArea (CCoord insetBy) const
{
	CRect r = size;
	r.inset (insetBy, insetBy);
	return r;
}

void CKnob::draw (CDrawContext* context)
{
	if (background)
		context->drawBitmap (background, size, offset, alphaValue);
	// A handle bitmap replaces all the vector drawing; the corona and handle styles have an effect
	// only without one.
	if (handleBitmap)
	{
		drawHandle (context);
	}
	else
	{
		if (drawStyle & kCoronaOutline)
			drawCoronaOutline (context);
		if (drawStyle & kCoronaDrawing)
			drawCorona (context);
		if (!(drawStyle & kSkipHandleDrawing))
		{
			if (drawStyle & kHandleCircleDrawing)
				drawHandleAsCircle (context);
			else
				drawHandleAsLine (context);
		}
	}
	setDirty (false);
}

void CKnob::drawHandle (CDrawContext* context)
{
	CPoint where;
	valueToPoint (where);
	CCoord w = handleBitmap->getWidth (), h = handleBitmap->getHeight ();
	CRect r (0, 0, w, h);
	// Moves from view coordinates to those of size and centres the bitmap on the computed point.
	r.offset (size.left + where.x - w / 2., size.top + where.y - h / 2.);
	context->drawBitmap (handleBitmap, r, CPoint (0, 0), alphaValue);
}

void CKnob::drawHandleAsLine (CDrawContext* context) const
{
	CPoint where;
	valueToPoint (where);
	CPoint origin (getWidth () / 2., getHeight () / 2.);
	where.offset (size.left, size.top);
	origin.offset (size.left, size.top);
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (handleLineWidth);
	context->setLineStyle (CLineStyle{CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, {}});
	// The shadow is the same line moved by one pixel each way; it has to come first so that the
	// handle covers it.
	context->setFrameColor (colorShadowHandle);
	context->drawLine (CPoint (where.x + 1, where.y + 1), CPoint (origin.x + 1, origin.y + 1));
	context->setFrameColor (colorHandle);
	context->drawLine (where, origin);
}

void CKnob::drawHandleAsCircle (CDrawContext* context) const
{
	CPoint where;
	valueToPoint (where);
	where.offset (size.left, size.top);
	// Scales with the smaller side but stays at 2 or more: a 60 by 60 knob gets 5, while a 20 by
	// 20 one would get 1.67 and is raised to 2.
	CCoord radius = std::max<CCoord> (2., std::min (getWidth (), getHeight ()) / 12.);
	CRect r (where.x - radius, where.y - radius, where.x + radius, where.y + radius);
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (handleLineWidth);
	context->setFillColor (colorHandle);
	context->setFrameColor (colorShadowHandle);
	context->drawEllipse (r, kDrawFilledAndStroked);
}

void CKnob::drawCoronaOutline (CDrawContext* context) const
{
	CGraphicsPath path;
	CCoord width = handleLineWidth + coronaOutlineWidthAdd;
	// Insetting by half the stroke width keeps the outer edge of the stroke at coronaInset.
	// drawCorona() uses the same inset, so both arcs share a centre line and the outline shows
	// evenly on both sides of the corona.
	CRect r = handleArea (coronaInset + width / 2.);
	double start = startAngle * 180. / kPi, end = (startAngle + rangeAngle) * 180. / kPi;
	// The path takes degrees. Sorting the two angles keeps the arc on the swept side when
	// rangeAngle is negative.
	path.addArc (r, std::min (start, end), std::max (start, end), true);
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (width);
	context->setLineStyle (
	    CLineStyle{(drawStyle & kCoronaLineCapButt) ? CLineStyle::kLineCapButt : CLineStyle::kLineCapRound,
	               CLineStyle::kLineJoinRound,
	               {}});
	context->setFrameColor (colorShadowHandle);
	context->drawGraphicsPath (&path, CDrawContext::kPathStroked);
}

void CKnob::drawCorona (CDrawContext* context) const
{
	float v = getValueNormalized ();
	double from = 0, to = v;
	// The arc covers a part of the normalized range. For a value of 0.3 that is 0 to 0.3 by
	// default and 0.3 to 1 when inverted.
	if (drawStyle & kCoronaInverted)
	{
		from = v;
		to = 1;
	}
	// Tested last, so it overrides the inverted style. A value of 0.3 fills 0.3 to 0.5 and a value
	// of 0.8 fills 0.5 to 0.8.
	if (drawStyle & kCoronaFromCenter)
	{
		from = std::min<double> (0.5, v);
		to = std::max<double> (0.5, v);
	}
	double a0 = (startAngle + from * rangeAngle) * 180. / kPi, a1 = (startAngle + to * rangeAngle) * 180. / kPi;
	// Nothing to draw at the resting value; this skips an arc of practically no length.
	if (std::fabs (a1 - a0) < 1e-6)
		return;
	CGraphicsPath path;
	CRect r = handleArea (coronaInset + (handleLineWidth + coronaOutlineWidthAdd) / 2.);
	path.addArc (r, std::min (a0, a1), std::max (a0, a1), true);
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (handleLineWidth);
	CLineStyle ls{(drawStyle & kCoronaLineCapButt) ? CLineStyle::kLineCapButt : CLineStyle::kLineCapRound,
	              CLineStyle::kLineJoinRound,
	              {}};
	if (drawStyle & kCoronaLineDashDot)
		ls.dashLengths = {2., 2.};
	context->setLineStyle (ls);
	context->setFrameColor (coronaColor);
	context->drawGraphicsPath (&path, CDrawContext::kPathStroked);
}

CMouseEventResult CKnob::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// A double click or a click with the control modifier is a complete edit of its own. No drag
	// starts, so mouseState.active is not set here.
	if (buttons.isDoubleClick () || (buttons & kControl))
	{
		// Back to the default value.
		beginEdit ();
		setValue (getDefaultValue ());
		valueChanged ();
		invalid ();
		endEdit ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	beginEdit ();
	mouseState.active = true;
	mouseState.firstPoint = where;
	mouseState.lastPoint = where;
	// startValue stays fixed for the whole gesture so that a cancel can restore it, whereas
	// entryValue is moved when the fine mode changes.
	mouseState.startValue = value;
	mouseState.entryValue = value;
	mouseState.oldButton = buttons;
	// The mode is read once per press, so a change of the frame's setting does not affect a drag
	// already under way.
	mouseState.modeLinear = knobMode () == kLinearMode;
	mouseState.range = kLinearDragRange * ((buttons & kShift) ? zoomFactor : 1.f);
	// Value change per pixel: a range of 1 over 200 pixels gives 0.005.
	mouseState.coef = getRange () / mouseState.range;
	oldValue = value;
	// In the angular modes the press itself already sets the value from the pointer's direction; a
	// linear drag waits for movement.
	if (!mouseState.modeLinear)
		return onMouseMoved (where, buttons);
	return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!mouseState.active)
		return kMouseEventNotHandled;
	// The event is consumed but the value is left alone while the left button is not reported as
	// held.
	if (!(buttons & kLButton))
		return kMouseEventHandled;
	float before = value;
	if (mouseState.modeLinear)
	{
		if ((buttons & kShift) != (mouseState.oldButton & kShift))
		{
			// Changing the fine mode re-anchors the drag so the value does not jump.
			mouseState.range = kLinearDragRange * ((buttons & kShift) ? zoomFactor : 1.f);
			mouseState.coef = getRange () / mouseState.range;
			// Both anchors must move together with coef. Keeping the old ones would rescale the
			// distance already dragged.
			mouseState.firstPoint = where;
			mouseState.entryValue = value;
			mouseState.oldButton = buttons;
		}
		// Dragging up and dragging right both increase the value. 30 pixels up and 20 right make
		// 50, which without the fine mode is 50 / 200, a quarter of the range.
		double diff = (mouseState.firstPoint.y - where.y) + (where.x - mouseState.firstPoint.x);
		value = mouseState.entryValue + static_cast<float> (diff) * mouseState.coef;
	}
	else
	{
		// valueFromPoint() expects view-relative coordinates, while where is in the same system as
		// size.
		CPoint local (where.x - size.left, where.y - size.top);
		float v = valueFromPoint (local);
		// No jumps across the gap between the ends of the range.
		if (std::fabs (v - value) > getRange () / 2.f)
			v = value > vmin + getRange () / 2.f ? vmax : vmin;
		// For example, in a 0 to 1 range with the value at 0.9, a pointer crossing the gap to 0.1
		// differs by 0.8, so the value goes to 1 instead.
		value = v;
	}
	mouseState.lastPoint = where;
	// A linear drag can run past either end, so the value is clamped before it is compared and
	// reported.
	bounceValue ();
	if (value != before)
	{
		valueChanged ();
		invalid ();
	}
	return kMouseEventHandled;
}

// Ends the edit of a click, also one that a subclass's own mouse-down began.
CMouseEventResult CKnob::onMouseUp (CPoint&, const CButtonState&)
{
	if (!mouseState.active && !isEditing ())
		return kMouseEventNotHandled;
	mouseState.active = false;
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseCancel ()
{
	// With no drag active there is no start value to restore, so an edit that is still open is
	// closed and the value kept.
	if (!mouseState.active)
	{
		if (!isEditing ())
			return kMouseEventNotHandled;
		endEdit ();
		return kMouseEventHandled;
	}
	mouseState.active = false;
	// Listeners have already heard the intermediate values, so going back has to be reported too,
	// and before the edit closes.
	if (value != mouseState.startValue)
	{
		value = mouseState.startValue;
		valueChanged ();
		invalid ();
	}
	endEdit ();
	return kMouseEventHandled;
}

bool CKnob::onWheel (const CPoint&, const float& distance, const CButtonState& buttons)
{
	if (!getMouseEnabled ())
		return false;
	float before = value;
	// Steps are made in normalized units, so wheelInc is a fraction of the range; shift makes the
	// step ten times finer. setValueNormalized() clamps the result.
	float v = getValueNormalized () + distance * wheelInc * ((buttons & kShift) ? 0.1f : 1.f);
	setValueNormalized (v);
	// At either end of the range nothing changes, so no edit is reported, yet the wheel event
	// still counts as handled.
	if (value != before)
	{
		beginEdit ();
		valueChanged ();
		endEdit ();
		invalid ();
	}
	return true;
}

int32 CKnob::onKeyDown (VstKeyCode& keyCode)
{
	float step;
	switch (keyCode.virt)
	{
		case VKEY_UP:
		case VKEY_RIGHT:
			step = wheelInc;
			break;
		case VKEY_DOWN:
		case VKEY_LEFT:
			step = -wheelInc;
			break;
		default:
			// -1 reports the key as not handled.
			return -1;
	}
	if (keyCode.modifier & MODIFIER_SHIFT)
		step *= 0.1f;
	float before = value;
	// Same fraction-of-range step as the wheel, again clamped by setValueNormalized().
	setValueNormalized (getValueNormalized () + step);
	if (value != before)
	{
		beginEdit ();
		valueChanged ();
		endEdit ();
		invalid ();
	}
	return 1;
}

//------------------------------------------------------------------------
// CAnimKnob
CAnimKnob::CAnimKnob (const CRect& s, IControlListener* l, int32 t, CBitmap* bg, const CPoint& off)
    : CKnob (s, l, t, bg, nullptr, off)
{
	// The view's height serves as the height of one image unless an image count is already set;
	// see autoComputeHeightOfOneImage().
	heightOfOneImage = s.getHeight ();
	autoComputeHeightOfOneImage ();
}

CAnimKnob::CAnimKnob (const CRect& s, IControlListener* l, int32 t, int32 count, CCoord height, CBitmap* bg,
                      const CPoint& off)
    : CKnob (s, l, t, bg, nullptr, off)
{
	// Here the caller supplies both figures and nothing is derived from the bitmap.
	subPixmaps = count;
	heightOfOneImage = height;
}

CAnimKnob::~CAnimKnob () = default;

void CAnimKnob::setBackground (CBitmap* bg)
{
	CKnob::setBackground (bg);
	if (heightOfOneImage <= 0)
		heightOfOneImage = getHeight ();
	// Clearing the count makes the next call derive it from the new bitmap and the existing image
	// height. With a null bitmap it stays 0, and getSubImageIndex() then returns 0.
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
	// Adding 0.5 rounds to the nearest image. With 10 images the last index is 9, so 0.3 gives 2.7
	// + 0.5 = 3.2 and picks image 3.
	int32 index = static_cast<int32> (v * static_cast<float> (subPixmaps - 1) + 0.5f);
	return std::max (0, std::min (index, subPixmaps - 1));
}

void CAnimKnob::draw (CDrawContext* context)
{
	if (background)
	{
		// The images are stacked vertically, so the index becomes a downward offset into the
		// bitmap.
		CPoint where (offset.x, offset.y + heightOfOneImage * getSubImageIndex ());
		context->drawBitmap (background, size, where, alphaValue);
	}
	setDirty (false);
}

//------------------------------------------------------------------------
// CKickButton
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
	// Compares with the exact maximum, which is what the mouse and key handlers assign for a
	// press.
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
	// The open edit also serves as the pressed state: the other mouse handlers test isEditing()
	// and ignore events without it.
	beginEdit ();
	return onMouseMoved (where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	float before = value;
	// Dragging off the button releases it visually and dragging back presses it again. Listeners
	// hear nothing until the button is let go.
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
	// No valueChanged() is needed, because the press has not been reported to listeners yet.
	value = fEntryState;
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

int32 CKickButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER && keyCode.virt != VKEY_SPACE)
		return -1;
	// A key press performs a whole click at once, reporting the maximum and then the minimum
	// within one edit.
	beginEdit ();
	value = getMax ();
	valueChanged ();
	value = getMin ();
	valueChanged ();
	invalid ();
	endEdit ();
	return 1;
}

//------------------------------------------------------------------------
// COnOffButton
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
	// Exactly the midpoint counts as off; toggle() applies the same test, so drawing and switching
	// agree.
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
	// Any value ends up at one end of the range: in 0 to 1, 0.3 becomes 1 and 0.8 becomes 0.
	value = value > getMin () + getRange () / 2.f ? getMin () : getMax ();
	invalid ();
	valueChanged ();
	endEdit ();
}

//------------------------------------------------------------------------
// CTextButton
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
	// Null keeps the current font, so the font set in the constructor remains as a fallback.
	if (f)
		font = f;
	setDirty ();
}

void CTextButton::draw (CDrawContext* context)
{
	bool highlighted = value > getMin () + getRange () / 2.f;
	CRect r = size;
	// A stroke is centred on its path, so half the frame width has to lie inside: a frame of 2
	// insets by 1 and stays within size.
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
	// A kick button follows the pointer. The other style shows the opposite of the state at the
	// press while inside, and that state again while outside. Working from fEntryState instead of
	// value keeps repeated moves from flipping it back and forth.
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
	// A kick reports the maximum if released inside and then the return to the minimum. The other
	// style reports once, and only if the state really changed.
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
	// Moves only changed the display, so restoring the value needs no notification.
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
	// Shared by both styles: for a kick this is the second report, the return to the minimum.
	valueChanged ();
	invalid ();
	endEdit ();
	return 1;
}

//------------------------------------------------------------------------
// CParamDisplay
CParamDisplay::CParamDisplay (const CRect& s, CBitmap* bg, const int32 st)
    : CControl (s, nullptr, -1, bg)
    , fontID (kNormalFont)
    , style (st)
{}

CParamDisplay::~CParamDisplay () = default;

void CParamDisplay::setFont (CFontRef font)
{
	if (font)
		fontID = font;
	setDirty ();
}

void CParamDisplay::drawBack (CDrawContext* context)
{
	// A background bitmap replaces the fill, the frame and the 3D edges altogether.
	if (background)
	{
		context->drawBitmap (background, size, CPoint (0, 0), alphaValue);
		return;
	}
	context->setDrawMode (kAntiAliasing);
	CRect r = size;
	// The 3D styles draw their own edges, so they suppress the flat frame, as does a zero width or
	// a fully transparent colour.
	bool frame = !(style & (kNoFrame | k3DIn | k3DOut)) && frameWidth > 0 && frameColor.alpha > 0;
	if (style & kRoundRectStyle)
	{
		r.inset (frameWidth / 2., frameWidth / 2.);
		CGraphicsPath path;
		path.addRoundRect (r, roundRectRadius);
		if (!transparent && backColor.alpha > 0)
		{
			context->setFillColor (backColor);
			context->drawGraphicsPath (&path, CDrawContext::kPathFilled);
		}
		if (frame)
		{
			context->setLineWidth (frameWidth);
			context->setFrameColor (frameColor);
			context->drawGraphicsPath (&path, CDrawContext::kPathStroked);
		}
		return;
	}
	if (!transparent && backColor.alpha > 0)
	{
		context->setDrawMode (kAliasing);
		context->setFillColor (backColor);
		context->drawRect (r, kDrawFilled);
	}
	if (frame)
	{
		context->setDrawMode (kAliasing);
		context->setLineWidth (frameWidth);
		context->setFrameColor (frameColor);
		context->drawRect (r, kDrawStroked);
	}
	if (style & (k3DIn | k3DOut))
	{
		context->setDrawMode (kAliasing);
		context->setLineWidth (1);
		CColor light = kWhiteCColor, dark = shadowColor;
		// After the swap, light holds the shadow colour. The top and left edges then become dark
		// and the bottom and right ones white, which makes the field look sunken.
		if (style & k3DIn)
			std::swap (light, dark);
		context->setFrameColor (light);
		// The half-pixel shift places each one-pixel line just inside the rectangle.
		context->drawLine (CPoint (r.left, r.bottom - 0.5), CPoint (r.left, r.top + 0.5));
		context->drawLine (CPoint (r.left, r.top + 0.5), CPoint (r.right, r.top + 0.5));
		context->setFrameColor (dark);
		context->drawLine (CPoint (r.right - 0.5, r.top), CPoint (r.right - 0.5, r.bottom));
		context->drawLine (CPoint (r.right, r.bottom - 0.5), CPoint (r.left, r.bottom - 0.5));
	}
}

void CParamDisplay::drawPlatformText (CDrawContext* context, UTF8StringPtr string)
{
	if (!string || !*string)
		return;
	CRect r = size;
	r.inset (textInset.x, textInset.y);
	context->setFont (fontID);
	if (style & kShadowText)
	{
		// The shadow is the same text one pixel down and right, drawn first so that the real text
		// lies over it.
		CRect shadow = r;
		shadow.offset (1, 1);
		context->setFontColor (shadowColor);
		context->drawString (string, shadow, horiTxtAlign, antialias);
	}
	context->setFontColor (fontColor);
	context->drawString (string, r, horiTxtAlign, antialias);
}

void CParamDisplay::draw (CDrawContext* context)
{
	if (style & kNoDrawStyle)
	{
		setDirty (false);
		return;
	}
	drawBack (context);
	if (!(style & kNoTextStyle))
	{
		std::string text;
		// A converter may be absent or may decline by returning false; in both cases the number is
		// printed with precision decimals, so 0.5 at precision 2 reads "0.50".
		if (!valueToString || !valueToString (value, text, this))
		{
			char buffer[64];
			// snprintf cuts off whatever does not fit and still terminates the buffer.
			std::snprintf (buffer, sizeof (buffer), "%.*f", static_cast<int> (precision), static_cast<double> (value));
			text = buffer;
		}
		drawPlatformText (context, text.c_str ());
	}
	setDirty (false);
}

//------------------------------------------------------------------------
// CTextLabel
CTextLabel::CTextLabel (const CRect& s, UTF8StringPtr txt, CBitmap* bg, const int32 st)
    : CParamDisplay (s, bg, st)
    , text (txt)
{}

CTextLabel::~CTextLabel () = default;

void CTextLabel::setText (const UTF8String& txt)
{
	// An unchanged text causes no redraw.
	if (txt == text)
		return;
	text = txt;
	setDirty ();
}

void CTextLabel::draw (CDrawContext* context)
{
	if (style & kNoDrawStyle)
	{
		setDirty (false);
		return;
	}
	drawBack (context);
	if (!(style & kNoTextStyle))
		drawPlatformText (context, text);
	setDirty (false);
}

//------------------------------------------------------------------------
// CTextEdit
namespace {
// Appends one code point as UTF-8. The caller has to rule out negative numbers, surrogates and
// values above 0x10FFFF, since nothing is checked here.
void appendUtf8 (std::string& out, int32 cp)
{
	uint32 c = static_cast<uint32> (cp);
	if (c < 0x80)
	{
		out += static_cast<char> (c);
	}
	else if (c < 0x800)
	{
		// Two bytes, the upper bits first: U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
		out += static_cast<char> (0xC0 | (c >> 6));
		out += static_cast<char> (0x80 | (c & 0x3F));
	}
	else if (c < 0x10000)
	{
		out += static_cast<char> (0xE0 | (c >> 12));
		out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (c & 0x3F));
	}
	else
	{
		out += static_cast<char> (0xF0 | (c >> 18));
		out += static_cast<char> (0x80 | ((c >> 12) & 0x3F));
		out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (c & 0x3F));
	}
}
// UTF-8 bytes after the first of a sequence have the form 10xxxxxx, which the mask picks out.
bool isContinuation (char c) { return (static_cast<unsigned char> (c) & 0xC0) == 0x80; }
// Counts the bytes that start a character, so "é", two bytes long, counts as one.
size_t codePoints (const std::string& s)
{
	size_t n = 0;
	for (char c : s)
		if (!isContinuation (c))
			++n;
	return n;
}
// Steps back one byte and then over continuation bytes to the start of the character. In "aé",
// three bytes long, position 3 leads to 1.
size_t prevPosition (const std::string& s, size_t pos)
{
	if (pos == 0)
		return 0;
	--pos;
	while (pos > 0 && isContinuation (s[pos]))
		--pos;
	return pos;
}
// Moves past the current character and stops at the end of the string.
size_t nextPosition (const std::string& s, size_t pos)
{
	if (pos >= s.size ())
		return s.size ();
	++pos;
	while (pos < s.size () && isContinuation (s[pos]))
		++pos;
	return pos;
}
}  // namespace

CTextEdit::CTextEdit (const CRect& s, IControlListener* l, int32 t, UTF8StringPtr txt, CBitmap* bg, const int32 st)
    : CTextLabel (s, txt, bg, st)
{
	// The base constructors pass on no listener and a tag of -1, so both are set here.
	listener = l;
	tag = t;
	setWantsFocus (true);
}

CTextEdit::~CTextEdit () = default;

void CTextEdit::setText (const UTF8String& txt)
{
	CTextLabel::setText (txt);
	// New text arriving during an edit replaces the working copy as well. The cursor goes to the
	// end because its old byte position may not fit the new text. textBeforeEdit is left alone.
	if (textEditing)
	{
		editText = txt.getString ();
		cursor = editText.size ();
	}
}

CMouseEventResult CTextEdit::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (!textEditing)
	{
		// Focus is requested through the frame so that the frame knows its focus view; without a
		// frame the edit starts directly.
		if (CFrame* frame = getFrame ())
			frame->setFocusView (this);
		else
			takeFocus ();
	}
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus ()
{
	// A second call would overwrite textBeforeEdit and open another edit level, which looseFocus()
	// closes only once.
	if (textEditing)
		return;
	textEditing = true;
	textBeforeEdit = text.getString ();
	editText = textBeforeEdit;
	cursor = editText.size ();
	beginEdit ();
	invalid ();
	CView::takeFocus ();
}

void CTextEdit::looseFocus ()
{
	if (!textEditing)
	{
		CView::looseFocus ();
		return;
	}
	// Cleared first, so that a nested call made during the notifications below takes the short
	// path instead of committing twice.
	textEditing = false;
	// Has to be compared before setText() makes the two strings equal.
	bool changed = editText != text.getString ();
	CTextLabel::setText (UTF8String (editText));
	if (changed)
		valueChanged ();
	endEdit ();
	invalid ();
	CView::looseFocus ();
}

int32 CTextEdit::onKeyDown (VstKeyCode& keyCode)
{
	if (!textEditing)
		return -1;
	// Gives up focus through the frame when it holds this view as its focus view; otherwise the
	// edit is ended directly.
	auto finish = [this] {
		CFrame* frame = getFrame ();
		if (frame && frame->getFocusView () == this)
			frame->setFocusView (nullptr);
		else
			looseFocus ();
	};
	bool changed = false;
	switch (keyCode.virt)
	{
		case VKEY_RETURN:
		case VKEY_ENTER:
			finish ();
			return 1;
		case VKEY_ESCAPE:
			// The old text is put back before finishing. If immediate changes were already passed
			// on, looseFocus() sees a difference and reports the restored text; if not, nothing is
			// reported.
			editText = textBeforeEdit;
			cursor = editText.size ();
			finish ();
			return 1;
		case VKEY_BACK:
			if (cursor > 0)
			{
				// Removes all bytes of the character before the cursor, so no partial UTF-8
				// sequence is left behind.
				size_t p = prevPosition (editText, cursor);
				editText.erase (p, cursor - p);
				cursor = p;
				changed = true;
			}
			break;
		case VKEY_DELETE:
			if (cursor < editText.size ())
			{
				editText.erase (cursor, nextPosition (editText, cursor) - cursor);
				changed = true;
			}
			break;
		case VKEY_LEFT:
			cursor = prevPosition (editText, cursor);
			break;
		case VKEY_RIGHT:
			cursor = nextPosition (editText, cursor);
			break;
		case VKEY_HOME:
			cursor = 0;
			break;
		case VKEY_END:
			cursor = editText.size ();
			break;
		case VKEY_TAB:
			// Tab is reported as not handled, and the edit stays open.
			return -1;
		default:
		{
			int32 c = keyCode.character;
			// Rejects control characters, delete and whatever appendUtf8() must not receive:
			// numbers beyond Unicode and surrogates.
			if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
				return -1;
			if (keyCode.modifier & MODIFIER_CONTROL)
				return -1;
			// The limit counts characters, not bytes. At the limit the key is swallowed without
			// any change.
			if (static_cast<int32> (codePoints (editText)) >= maxLength)
				return 1;
			std::string bytes;
			appendUtf8 (bytes, c);
			editText.insert (cursor, bytes);
			// The cursor is a byte offset, so it moves by the encoded length.
			cursor += bytes.size ();
			changed = true;
			break;
		}
	}
	// In immediate mode each edit of the text is committed and reported; otherwise that waits
	// until focus is lost. Plain cursor movement is not reported.
	if (changed && immediateTextChange)
	{
		CTextLabel::setText (UTF8String (editText));
		valueChanged ();
	}
	invalid ();
	return 1;
}

void CTextEdit::draw (CDrawContext* context)
{
	drawBack (context);
	const std::string& shown = textEditing ? editText : text.getString ();
	if (!shown.empty ())
	{
		drawPlatformText (context, shown.c_str ());
	}
	else if (!textEditing && !placeholder.empty ())
	{
		// drawPlatformText() reads fontColor, so the member is changed to half the opacity for the
		// placeholder and restored right after.
		CColor saved = fontColor;
		fontColor = CColor (fontColor.red, fontColor.green, fontColor.blue, fontColor.alpha / 2);
		drawPlatformText (context, placeholder);
		fontColor = saved;
	}
	if (textEditing)
	{
		context->setFont (fontID);
		CRect r = size;
		r.inset (textInset.x, textInset.y);
		CCoord full = context->getStringWidth (shown.c_str ());
		// cursor is a byte offset on a character boundary, so this prefix is valid UTF-8 and its
		// width gives the caret's distance from the start of the text.
		CCoord before = context->getStringWidth (shown.substr (0, cursor).c_str ());
		CCoord x = r.left + before;
		// The caret must follow the alignment of the text. Centred in a width of 100, with text 40
		// wide and 10 of it before the cursor, it sits at 30 + 10 = 40 from the left.
		if (horiTxtAlign == kCenterText)
			x = r.left + (r.getWidth () - full) / 2. + before;
		else if (horiTxtAlign == kRightText)
			x = r.right - full + before;
		CCoord h = fontID ? fontID->getSize () : 12.;
		CCoord cy = r.top + r.getHeight () / 2.;
		context->setDrawMode (kAliasing);
		context->setLineWidth (1);
		context->setFrameColor (fontColor);
		context->drawLine (CPoint (x + 0.5, cy - h / 2.), CPoint (x + 0.5, cy + h / 2.));
	}
	setDirty (false);
}

//------------------------------------------------------------------------
// CVuMeter
CVuMeter::CVuMeter (const CRect& s, CBitmap* on, CBitmap* off, int32 leds, int32 st)
    : CControl (s)
    , nbLed (leds)
    , style (st)
{
	if (on)
		onBitmap = on;
	if (off)
		offBitmap = off;
	// The meter only displays a value and takes no mouse input.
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
	// Requests another redraw while the level is still falling. Since the drop is limited by
	// target, the two become equal in the end and the requests stop.
	if (displayed != target)
		invalid ();
	float shown = displayed;
	// Rounds to whole segments: with 10 of them, 0.34 gives floor (3.9) = 3 and shows 0.3.
	if (nbLed > 0)
		shown = std::floor (shown * nbLed + 0.5f) / static_cast<float> (nbLed);
	bool vertical = !(style & kHorizontal);
	CRect onRect = size;
	// A vertical meter fills from the bottom, a horizontal one from the left.
	if (vertical)
		onRect.top = size.bottom - size.getHeight () * shown;
	else
		onRect.right = size.left + size.getWidth () * shown;
	if (offBitmap || onBitmap)
	{
		if (offBitmap)
			context->drawBitmap (offBitmap, size, CPoint (0, 0), alphaValue);
		// The offset into the bitmap matches the cut-off part of the rectangle, so the lit image
		// stays aligned with the unlit one instead of sliding along with the level.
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
			// Draws only the inner boundaries: 10 segments over a height of 100 give one-pixel
			// strips at 10, 20 and so on up to 90.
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
