// DemoGain_MultiButton: four stacked toggle buttons for the Ratio parameter, drawn from a strip
// of 16 pre-drawn sub-images. Button i stands for bit i of a 4-bit combination n; the control
// value is n / 100. A plain click selects one button, a Shift-click toggles one.
#pragma once

#include "shared/ratiocombination.h"

#include "vstgui/lib/controls/cknob.h"

namespace k39 {

class DemoGain_MultiButton : public VSTGUI::CAnimKnob
{
public:
	static constexpr VSTGUI::int32 kCombinations = kRatioCombinations;
	static constexpr VSTGUI::int32 kButtons = 4;
	// Sub-image of the strip that shows each combination.
	static constexpr VSTGUI::int32 subImageOfCombination[kCombinations] = {1, 5, 4, 11, 3, 10, 9,  12,
	                                                                       2, 8, 7, 14, 6, 15, 13, 0};

	DemoGain_MultiButton (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, VSTGUI::int32 tag,
	                      VSTGUI::int32 subPixmaps, VSTGUI::CCoord heightOfOneImage, VSTGUI::CBitmap* background,
	                      const VSTGUI::CPoint& offset = VSTGUI::CPoint (0, 0));
	~DemoGain_MultiButton () override;

	void draw (VSTGUI::CDrawContext* context) override;
	VSTGUI::CMouseEventResult onMouseDown (VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved (VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void setValue (float value) override;

	VSTGUI::int32 getCombination () const { return combination; }
	bool isButtonLit (VSTGUI::int32 button) const
	{
		return button >= 0 && button < kButtons && buttonFlags[button] != 0;
	}
	const VSTGUI::CRect& getButtonArea () const { return buttonArea; }
	// The sub-image the current value draws.
	VSTGUI::int32 subImageForValue () const;

protected:
	VSTGUI::CRect buttonArea;
	VSTGUI::int32 combination{1};
	VSTGUI::int32 buttonFlags[kButtons]{1, 0, 0, 0};
};

}  // namespace k39
