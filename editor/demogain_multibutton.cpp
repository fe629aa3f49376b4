#include "editor/demogain_multibutton.h"

#include "shared/ratiocombination.h"

#include "vstgui/lib/cdrawcontext.h"

#include <algorithm>

using namespace VSTGUI;

namespace k39 {

DemoGain_MultiButton::DemoGain_MultiButton (const CRect& size, IControlListener* listener, int32 tag, int32 subPixmaps,
                                            CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CAnimKnob (size, listener, tag, subPixmaps, heightOfOneImage, background, offset)
    , buttonArea (size)
{
	value = 0.01f;
}

DemoGain_MultiButton::~DemoGain_MultiButton () = default;

void DemoGain_MultiButton::setValue (float v)
{
	if (v > 0.f)
	{
		if (v >= kRatioMaxValue)
			v = kRatioMaxValue;
	}
	else
	{
		v = 0.f;  // zero, negative or not a number
	}
	if (v == value)
		return;
	value = v;
	combination = ratioCombinationForValue (v);
	for (int32 i = 0; i < kButtons; ++i)
		buttonFlags[i] = (combination >> i) & 1;
}

int32 DemoGain_MultiButton::subImageForValue () const
{
	return subImageOfCombination[ratioCombinationForValue (getValueNormalized ())];
}

void DemoGain_MultiButton::draw (CDrawContext* context)
{
	if (background)
	{
		CPoint where (0, 0);
		if (getValueNormalized () >= 0.f && heightOfOneImage > 0)
			where.y = heightOfOneImage * subImageForValue ();
		context->drawBitmap (background, getViewSize (), where, 1.f);
	}
	setDirty (false);
}

CMouseEventResult DemoGain_MultiButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (buttons.getButtonState () != kLButton)
		return kMouseEventNotHandled;
	// Without room for the four zones a click means nothing.
	const CCoord h = heightOfOneImage - 80;
	if (!(h > 0))
		return kMouseEventNotHandled;
	beginEdit ();

	const CCoord y = std::max<CCoord> (buttonArea.bottom - 45 - where.y, 0);
	const auto zone = static_cast<int32> (std::min (y, h) * 4 / h + 0.49);
	const bool shift = (buttons & kShift) != 0;
	if (shift)
	{
		if (zone >= 1 && zone <= kButtons)
			buttonFlags[zone - 1] = buttonFlags[zone - 1] ? 0 : 1;
	}
	else
	{
		std::fill (std::begin (buttonFlags), std::end (buttonFlags), 0);
		if (zone >= 1 && zone <= kButtons)
			buttonFlags[zone - 1] = 1;
	}
	combination = buttonFlags[0] + 2 * buttonFlags[1] + 4 * buttonFlags[2] + 8 * buttonFlags[3];
	value = ratioValueForCombination (combination);
	invalid ();

	if (isEditing ())
	{
		valueChanged ();
		// The base knob's mouse-up ends the edit; a cancel keeps the new combination.
		mouseState.active = true;
		mouseState.startValue = value;
		return kMouseEventHandled;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult DemoGain_MultiButton::onMouseMoved (CPoint& /*where*/, const CButtonState& /*buttons*/)
{
	if (isEditing ())
	{
		valueChanged ();
		return kMouseEventHandled;
	}
	return kMouseEventNotHandled;
}

}  // namespace k39
