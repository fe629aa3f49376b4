// The editor's custom views, created by name for the UI description: the ratio buttons, the four
// corner panels and the two vector knobs, each with its fixed rectangle, tag and settings and
// the current value of its parameter.
#pragma once

#include "vstgui/lib/controls/icontrollistener.h"
#include "vstgui/lib/crect.h"

namespace Steinberg::Vst {
class EditController;
}
namespace VSTGUI {
class CView;
}

namespace k39 {

// Name of the ratio buttons' image strip resource and the buttons' tooltip.
inline constexpr const char* kRatioStripResource = "bmp00105.png";
inline constexpr const char* kRatioTooltip = "Hold Shift for forbidden combinations.";
// Top left corner of the ratio buttons.
inline constexpr double kRatioButtonsLeft = 1277;
inline constexpr double kRatioButtonsTop = 183;
// The rectangle both vector knobs are created with.
inline constexpr VSTGUI::CRect kVectorKnobArea{1796, 7, 1832, 43};

// The view for a custom-view name (compared whole and case-sensitively), or nullptr for any other
// name. Values are read from `controller` (may be null: values stay at the controls' own start);
// every control reports to `listener`. The caller owns the returned view.
VSTGUI::CView* createCustomViewByName (const char* name, Steinberg::Vst::EditController* controller,
                                       VSTGUI::IControlListener* listener);

}  // namespace k39
