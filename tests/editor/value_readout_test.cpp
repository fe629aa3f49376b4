// The value readout on the real UI description: the text a drag shows (the controller's own
// display text with its unit, the ratio buttons' combination), where the label sits, and that it
// goes when the drag ends.
#include "editor_test_support.h"

#include "editor/valuereadout.h"
#include "shared/parameters.h"

#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/platform/platformframe.h"
#include "offscreen_test_support.h"

#include <functional>
#include <string>

using namespace VSTGUI;
using k39::ValueReadout;

namespace {

using ValueReadoutTest = k39test::ControllerTest;

CRect frameRect (CView* view)
{
	CPoint topLeft = view->getViewSize ().getTopLeft ();
	view->localToFrame (topLeft);
	return CRect (topLeft, view->getViewSize ().getSize ());
}

TEST_F (ValueReadoutTest, ADragShowsTheParameterTextBesideTheControlUntilItEnds)
{
	struct Case
	{
		k39::ParamTag tag;
		float value;
		const char* text;
	};
	const Case cases[] = {
	    {k39::kTagGain, 0.62f, "Gain 62.00 %"},  {k39::kTagVolume, 0.255f, "Volume 25.50 %"},
	    {k39::kTagAttack, 0.f, "Attack 0.00 %"}, {k39::kTagRelease, 1.f, "Release 100.00 %"},
	    {k39::kTagMix, 0.7f, "Mix 70.00"},       {k39::kTagHeadroom, 0.5f, "Headroom 50.00"},
	    {k39::kTagSize, 0.2f, "Size 20.00"},     {k39::kTagRatio, 0.05f, "Ratio I + III"},
	};
	ASSERT_NE (openEditor (), nullptr);
	CTextLabel* label = editor->getValueReadout ().getLabel ();
	ASSERT_NE (label, nullptr);
	EXPECT_FALSE (label->isVisible ());
	for (const auto& c : cases)
	{
		CControl* control = k39test::findControl<CControl> (frame (), static_cast<int32> (c.tag));
		ASSERT_NE (control, nullptr) << c.text;
		control->beginEdit ();
		EXPECT_TRUE (label->isVisible ()) << c.text;
		control->setValue (c.value);
		control->valueChanged ();
		EXPECT_EQ (label->getText (), c.text);
		EXPECT_EQ (label->getViewSize (), ValueReadout::placeFor (frame (), control)) << c.text;
		control->endEdit ();
		EXPECT_FALSE (label->isVisible ()) << c.text;
		EXPECT_EQ (editor->getValueReadout ().shownFor (), nullptr);
	}
	// Buttons and the message field get none.
	for (int32 tag : {int32 (k39::kTagAutogain), int32 (k39::kTagBypass), int32 (27)})
	{
		CControl* control = k39test::findControl<CControl> (frame (), tag);
		ASSERT_NE (control, nullptr) << tag;
		control->beginEdit ();
		EXPECT_FALSE (label->isVisible ()) << tag;
		control->endEdit ();
	}
}

TEST_F (ValueReadoutTest, TheLabelSitsNextToItsControlAndCoversNoOtherControl)
{
	ASSERT_NE (openEditor (), nullptr);
	const CRect bounds = frame ()->getViewSize ();
	for (k39::ParamTag tag : {k39::kTagGain, k39::kTagVolume, k39::kTagAttack, k39::kTagRelease, k39::kTagMix,
	                          k39::kTagHeadroom, k39::kTagSize, k39::kTagRatio})
	{
		CControl* control = k39test::findControl<CControl> (frame (), static_cast<int32> (tag));
		ASSERT_NE (control, nullptr) << tag;
		const CRect place = ValueReadout::placeFor (frame (), control);
		const CRect of = frameRect (control);
		EXPECT_EQ (place.getWidth (), ValueReadout::kWidth) << tag;
		EXPECT_TRUE (place.left >= bounds.left && place.right <= bounds.right && place.top >= bounds.top &&
		             place.bottom <= bounds.bottom)
		    << tag;
		EXPECT_FALSE (place.rectOverlap (of)) << tag;
		CRect near = of;
		near.extend (2 * ValueReadout::kGap, 2 * ValueReadout::kGap);
		EXPECT_TRUE (place.rectOverlap (near)) << tag << ": beside the control";
		std::function<void (CView*)> visit = [&] (CView* view) {
			auto* other = dynamic_cast<CControl*> (view);
			if (other && other != control && other->getMouseEnabled () &&
			    other != editor->getValueReadout ().getLabel ())
			{
				EXPECT_FALSE (frameRect (other).rectOverlap (place)) << tag << " covers " << other->getTag ();
			}
			if (auto* container = view->asViewContainer ())
				container->forEachChild (visit);
		};
		frame ()->forEachChild (visit);
	}
}

TEST_F (ValueReadoutTest, HoveringShowsTheReadoutAndADragKeepsItUntilItEnds)
{
	ASSERT_NE (openEditor (), nullptr);
	CTextLabel* label = editor->getValueReadout ().getLabel ();
	CControl* gain = k39test::findControl<CControl> (frame (), k39::kTagGain);
	CControl* mix = k39test::findControl<CControl> (frame (), k39::kTagMix);
	ASSERT_NE (gain, nullptr);
	ASSERT_NE (mix, nullptr);
	controller->setParamNormalized (k39::kTagGain, 0.62);
	auto hover = [&] (CControl* over) {
		CRect r = frameRect (over);
		frame ()->platformMouseMoved ((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
	};
	auto hoverNothing = [&] { frame ()->platformMouseMoved (900, 30, 0); };

	hover (gain);
	EXPECT_TRUE (label->isVisible ());
	EXPECT_EQ (label->getText (), "Gain 62.00 %");
	hover (mix);  // the readout moves to the other knob
	EXPECT_EQ (editor->getValueReadout ().shownFor (), mix);
	EXPECT_EQ (label->getViewSize (), ValueReadout::placeFor (frame (), mix));
	hoverNothing ();
	EXPECT_FALSE (label->isVisible ());

	// A drag that leaves the knob keeps the readout until the edit ends; one that ends over the
	// knob keeps it while the mouse stays.
	hover (gain);
	gain->beginEdit ();
	hoverNothing ();
	EXPECT_TRUE (label->isVisible ());
	gain->endEdit ();
	EXPECT_FALSE (label->isVisible ());
	hover (gain);
	gain->beginEdit ();
	gain->endEdit ();
	EXPECT_TRUE (label->isVisible ());
	frame ()->platformMouseExited ();
	EXPECT_FALSE (label->isVisible ());
}

TEST_F (ValueReadoutTest, TheRatioButtonsShowTheirTooltipAfterTheDelayBesideTheirReadout)
{
	k39test::ManualTimers timers;
	Platform::ITimerHost* previous = Platform::timerHost ();
	Platform::setTimerHost (&timers);
	ASSERT_NE (openEditor (), nullptr);
	CControl* buttons = k39test::findControl<CControl> (frame (), k39::kTagRatio);
	ASSERT_NE (buttons, nullptr);
	const CRect r = frameRect (buttons);
	frame ()->platformMouseMoved ((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
	EXPECT_EQ (editor->getValueReadout ().getLabel ()->getText (), "Ratio III");
	EXPECT_EQ (frame ()->getTooltipLabel (), nullptr);
	timers.tick ();  // the idle timer and the tooltip's delay
	ASSERT_NE (frame ()->getTooltipLabel (), nullptr);
	EXPECT_EQ (frame ()->getTooltipLabel ()->getText (), "Hold Shift for forbidden combinations.");
	frame ()->platformMouseMoved (900, 30, 0);
	EXPECT_EQ (frame ()->getTooltipLabel (), nullptr);
	closeEditor ();
	Platform::setTimerHost (previous);
}

TEST (ValueReadout, CombinationsAreNamedByTheirLitButtons)
{
	const std::pair<int, const char*> cases[] = {{0, "off"},     {1, "I"},  {4, "III"},
	                                             {5, "I + III"}, {8, "IV"}, {15, "I + II + III + IV"}};
	for (const auto& [combination, name] : cases)
		EXPECT_EQ (ValueReadout::combinationName (combination), name) << combination;
}

}  // namespace
