// The value readout: a small label that shows a knob's parameter title and the controller's
// display text with its unit ("Gain 62.00 %"), or the ratio buttons' combination ("Ratio I + III"),
// while the control is hovered or dragged. It sits beside the control, clear of every other
// control of the window, on top of the views built from the description.
#pragma once

#include "shared/parameters.h"

#include "vstgui/lib/crect.h"

#include <string>

namespace Steinberg::Vst {
class EditController;
}

namespace VSTGUI {
class CControl;
class CFrame;
class CTextLabel;
}  // namespace VSTGUI

namespace k39 {

class ValueReadout
{
public:
	// The label's size in unscaled frame coordinates; its font keeps 7 pixels at half size.
	static constexpr VSTGUI::CCoord kWidth = 180;
	static constexpr VSTGUI::CCoord kHeight = 24;
	static constexpr VSTGUI::CCoord kGap = 4;

	// True for the controls that get a readout: the knobs and the ratio buttons.
	static bool hasReadout (ParamTag tag);

	// "Title text unit" for the control's parameter at the control's value, from the controller's
	// own conversion; the ratio buttons name their lit buttons. Empty for a control whose tag is no
	// parameter.
	static std::string textFor (Steinberg::Vst::EditController& controller, VSTGUI::CControl* control);

	// The name of a ratio combination: its lit buttons, lowest first ("I + III"), or "off".
	static std::string combinationName (int combination);

	// Where the label goes for `control`: below it, else above, right or left of it, the first of
	// these that lies inside the frame (moved sideways to fit) and covers no other control that
	// takes the mouse. Frame coordinates.
	static VSTGUI::CRect placeFor (VSTGUI::CFrame* frame, VSTGUI::CControl* control);

	// Adds the hidden label to the frame (which owns it from then on); forget drops the pointer
	// when the frame goes.
	void attach (VSTGUI::CFrame* frame);
	void forget ();

	// Shows `text` for `control`, or hides the label if `control` is the one it shows.
	void show (VSTGUI::CControl* control, const std::string& text);
	void hide (VSTGUI::CControl* control);

	VSTGUI::CControl* shownFor () const { return shown; }
	VSTGUI::CTextLabel* getLabel () const { return label; }

private:
	VSTGUI::CFrame* frame = nullptr;
	VSTGUI::CTextLabel* label = nullptr;
	VSTGUI::CControl* shown = nullptr;
};

}  // namespace k39
