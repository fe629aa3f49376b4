// The value readout on the real UI description: the text a drag or hover shows (what the control
// does, in its readout's units, at the sample rate the processor reported), where the label sits
// at every scale, and that it goes when the drag ends.
#include "editor_test_support.h"

#include "editor/readoutvalue.h"
#include "editor/valuereadout.h"
#include "shared/messages.h"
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

// The processor's report of the host's sample rate, as the controller receives it.
void reportSampleRate (k39::AGainController& controller, double rate)
{
	Steinberg::Vst::IMessage* message = controller.allocateMessage ();
	ASSERT_NE (message, nullptr);
	message->setMessageID (k39::kSampleRateMessageId);
	message->getAttributes ()->setFloat (k39::kSampleRateAttr, rate);
	EXPECT_EQ (controller.notify (message), Steinberg::kResultOk);
	message->release ();
}

TEST_F (ValueReadoutTest, ADragShowsWhatTheControlDoesBesideItUntilItEnds)
{
	struct Case
	{
		k39::ParamTag tag;
		float value;
		const char* text;
	};
	const Case cases[] = {
	    {k39::kTagGain, 0.62f, "Gain +5.8 dB"},   {k39::kTagVolume, 0.255f, "Volume -11.8 dB"},
	    {k39::kTagAttack, 0.f, "Attack 7.08 ms"}, {k39::kTagRelease, 1.f, "Release 5.67 ms"},
	    {k39::kTagMix, 0.7f, "Mix 70.0 %"},       {k39::kTagHeadroom, 0.5f, "Headroom 50.0 %"},
	    {k39::kTagSize, 0.2f, "Size 100 %"},      {k39::kTagRatio, 0.05f, "Ratio I + III"},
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
		EXPECT_EQ (label->getViewSize (),
		           ValueReadout::placeFor (frame (), control, ValueReadout::widthFor (frame (), control, 44100), label))
		    << c.text;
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
	// The envelope's times follow the rate the processor reports.
	reportSampleRate (*controller, 88200);
	CControl* attack = k39test::findControl<CControl> (frame (), k39::kTagAttack);
	attack->beginEdit ();
	EXPECT_EQ (label->getText (), "Attack 3.54 ms");
	attack->endEdit ();
}

TEST_F (ValueReadoutTest, TheLabelSitsBesideItsControlHoldsItsWidestTextAndCoversNoOtherControl)
{
	ASSERT_NE (openEditor (), nullptr);
	const CRect bounds = frame ()->getViewSize ();
	for (float size : {0.f, 0.5f, 1.f})
	{
		change (k39::kTagSize, size);
		const double zoom = frame ()->getZoom ();
		for (const k39::ParamEntry& parameter : k39::kParameters)
		{
			if (parameter.readout == k39::Readout::None)
				continue;
			const k39::ParamTag tag = parameter.tag;
			SCOPED_TRACE (::testing::Message () << parameter.title << " at " << zoom);
			CControl* control = k39test::findControl<CControl> (frame (), static_cast<int32> (tag));
			ASSERT_NE (control, nullptr);
			const CRect place =
			    ValueReadout::placeFor (frame (), control, ValueReadout::widthFor (frame (), control, 44100));
			const CRect of = frameRect (control);
			EXPECT_TRUE (place.left >= bounds.left && place.right <= bounds.right && place.top >= bounds.top &&
			             place.bottom <= bounds.bottom);
			EXPECT_FALSE (place.rectOverlap (of));
			CRect near = of;
			const CCoord reach = ValueReadout::kGap + ValueReadout::kFurthestStep * ValueReadout::kHeight;
			near.extend (reach, reach);
			EXPECT_TRUE (place.rectOverlap (near)) << "beside the control";
			std::function<void (CView*)> visit = [&] (CView* view) {
				auto* other = dynamic_cast<CControl*> (view);
				if (other && other != control && other->getMouseEnabled () &&
				    other != editor->getValueReadout ().getLabel ())
				{
					EXPECT_FALSE (frameRect (other).rectOverlap (place)) << "covers " << other->getTag ();
				}
				if (auto* container = view->asViewContainer ())
					container->forEachChild (visit);
			};
			frame ()->forEachChild (visit);
			// Each text it shows fits, drawn at the scale.
			const k39::ParamEntry& entry = k39::parameter (tag);
			k39test::render (
			    1, 1,
			    [&] (CDrawContext* context, const CRect&) {
				    context->setFont (editor->getValueReadout ().getLabel ()->getFont ());
				    for (int step = 0; step <= 100; ++step)
				    {
					    const std::string text =
					        std::string (entry.title) + " " + k39::readoutFigure (entry, step / 100.0, 44100);
					    EXPECT_LE (context->getStringWidth (text.c_str ()), place.getWidth () - 4) << text;
				    }
			    },
			    zoom);
		}
	}
}

TEST_F (ValueReadoutTest, HoveringShowsTheReadoutAndADragKeepsItUntilItEnds)
{
	ASSERT_NE (openEditor (), nullptr);
	CTextLabel* label = editor->getValueReadout ().getLabel ();
	CControl* gain = k39test::findControl<CControl> (frame (), k39::kTagGain);
	CControl* mix = k39test::findControl<CControl> (frame (), k39::kTagMix);
	CControl* headroom = k39test::findControl<CControl> (frame (), k39::kTagHeadroom);
	ASSERT_NE (gain, nullptr);
	ASSERT_NE (mix, nullptr);
	ASSERT_NE (headroom, nullptr);
	controller->setParamNormalized (k39::kTagGain, 0.62);
	auto hover = [&] (CControl* over) {
		CRect r = frameRect (over);
		frame ()->platformMouseMoved ((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
	};
	auto hoverNothing = [&] { frame ()->platformMouseMoved (900, 30, 0); };

	hover (gain);
	EXPECT_TRUE (label->isVisible ());
	EXPECT_EQ (label->getText (), "Gain +5.8 dB");
	hover (mix);  // the readout moves to the other knob
	EXPECT_EQ (editor->getValueReadout ().shownFor (), mix);
	EXPECT_EQ (label->getViewSize (),
	           ValueReadout::placeFor (frame (), mix, ValueReadout::widthFor (frame (), mix, 44100), label));
	// Headroom lies under the Mix knob's transparent container: hovering reaches it all the same.
	hover (headroom);
	EXPECT_EQ (editor->getValueReadout ().shownFor (), headroom);
	EXPECT_EQ (label->getText (), "Headroom 100.0 %");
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
	k39test::InstalledManualTimers timers;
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
}

}  // namespace
