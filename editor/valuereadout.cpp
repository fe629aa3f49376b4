#include "editor/valuereadout.h"

#include "editor/demogain_staticvectorimage.h"
#include "editor/readoutvalue.h"
#include "editor/textextent.h"
#include "shared/ratiocombination.h"

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/ctextlabel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace VSTGUI;

namespace k39 {

namespace {

const CFontRef kReadoutFont = kNormalFontBig;

// Whether `place` meets a control that takes the mouse, a shown text or a corner panel's curve,
// other than `control` and `ignored`.
bool coversSomething (CFrame* frame, CControl* control, const CRect& place, CView* ignored, TextExtents& texts)
{
	bool covers = false;
	std::function<void (CView*)> visit = [&] (CView* view) {
		if (covers || view == control || view == ignored || !view->isVisible ())
			return;
		if (auto* other = dynamic_cast<CControl*> (view);
		    other && other->getMouseEnabled () && frameRectOf (other).rectOverlap (place))
			covers = true;
		else if (auto* panel = dynamic_cast<DemoGain_StaticVectorImage*> (view); panel && panel->curveMeets (place))
			covers = true;
		else if (auto* text = dynamic_cast<CTextLabel*> (view); text && texts.extentOf (text).rectOverlap (place))
			covers = true;
		if (auto* container = view->asViewContainer ())
			container->forEachChild (visit);
	};
	frame->forEachChild (visit);
	return covers;
}

}  // namespace

bool ValueReadout::hasReadout (ParamTag tag)
{
	const ParamEntry* parameter = findParameter (tag);
	return parameter && parameter->readout != Readout::None;
}

std::string ValueReadout::textFor (CControl* control, double sampleRate)
{
	if (!control || !hasReadout (static_cast<ParamTag> (control->getTag ())))
		return {};
	const ParamEntry& parameter = k39::parameter (static_cast<ParamTag> (control->getTag ()));
	return std::string (parameter.title) + " " + readoutFigure (parameter, control->getValueNormalized (), sampleRate);
}

CCoord ValueReadout::widthFor (CFrame* frame, CControl* control, double sampleRate)
{
	if (!control || !hasReadout (static_cast<ParamTag> (control->getTag ())))
		return 0;
	const ParamEntry& parameter = k39::parameter (static_cast<ParamTag> (control->getTag ()));
	std::vector<double> values{0.0, 0.5, 1.0};
	if (parameter.readout == Readout::RatioButtons)
	{
		values.clear ();
		for (int combination = 0; combination < kRatioCombinations; ++combination)
			values.push_back (ratioValueForCombination (combination));
	}
	TextExtents texts (frame ? frame->getZoom () : 1.);
	CCoord widest = 0;
	for (double value : values)
	{
		const std::string text = std::string (parameter.title) + " " + readoutFigure (parameter, value, sampleRate);
		widest = std::max (widest, texts.width (text, kReadoutFont));
	}
	return std::ceil (widest) + 2 * kPadding;
}

CRect ValueReadout::placeFor (CFrame* frame, CControl* control, CCoord width, CView* ignored)
{
	const CRect of = frameRectOf (control);
	const CCoord centreX = (of.left + of.right) / 2;
	const CCoord centreY = (of.top + of.bottom) / 2;
	const CRect bounds = frame->getViewSize ();
	TextExtents texts (frame->getZoom ());
	// Below, above, right and left of the control, then each of them a little further away (past
	// a caption beside the control, say).
	for (int step = 0; step < kFurthestStep; ++step)
	{
		const CCoord away = kGap + step * kHeight;
		const CRect candidates[] = {
		    {centreX - width / 2, of.bottom + away, centreX + width / 2, of.bottom + away + kHeight},
		    {centreX - width / 2, of.top - away - kHeight, centreX + width / 2, of.top - away},
		    {of.right + away, centreY - kHeight / 2, of.right + away + width, centreY + kHeight / 2},
		    {of.left - away - width, centreY - kHeight / 2, of.left - away, centreY + kHeight / 2},
		};
		for (CRect place : candidates)
		{
			// Moved sideways into the frame, but never onto the control itself.
			if (place.left < bounds.left)
				place.offset (bounds.left - place.left, 0);
			if (place.right > bounds.right)
				place.offset (bounds.right - place.right, 0);
			if (place.left < bounds.left || place.top < bounds.top || place.bottom > bounds.bottom ||
			    place.rectOverlap (of))
				continue;
			if (!coversSomething (frame, control, place, ignored, texts))
				return place;
		}
	}
	CRect below (centreX - width / 2, of.bottom + kGap, centreX + width / 2, of.bottom + kGap + kHeight);
	return below;
}

void ValueReadout::styleOverlay (CTextLabel* overlay, uint8 groundAlpha)
{
	overlay->setFont (kReadoutFont);
	overlay->setFontColor (CColor (235, 235, 238, 255));
	overlay->setBackColor (CColor (12, 12, 14, groundAlpha));
	overlay->setFrameColor (CColor (240, 160, 53, 255));
	overlay->setHoriAlign (kCenterText);
}

void ValueReadout::attach (CFrame* newFrame)
{
	frame = newFrame;
	shown = nullptr;
	label = new CTextLabel (CRect (0, 0, 100, kHeight), "", nullptr, 0);
	styleOverlay (label, 230);
	label->setMouseEnabled (false);
	label->setVisible (false);
	frame->addView (label);
}

void ValueReadout::forget ()
{
	frame = nullptr;
	label = nullptr;
	shown = nullptr;
}

void ValueReadout::show (CControl* control, double sampleRate)
{
	if (!label || !frame || !control)
		return;
	if (shown != control)
	{
		label->invalid ();
		label->setViewSize (placeFor (frame, control, widthFor (frame, control, sampleRate), label));
		label->setMouseableArea (label->getViewSize ());
		shown = control;
	}
	label->setText (textFor (control, sampleRate).c_str ());
	label->setVisible (true);
	label->invalid ();
}

void ValueReadout::hide (CControl* control)
{
	if (!label || shown != control)
		return;
	label->setVisible (false);
	label->invalid ();
	shown = nullptr;
}

}  // namespace k39
