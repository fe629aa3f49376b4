// The editor window on the real UI description, opened off-screen: scale from Size, the message
// label, the command buttons' routing, Gain compensation and Autogain fed from the controller,
// clicks on the ratio buttons, the message sub-controller, and repeated opening and closing.
#include "editor_test_support.h"
#include "offscreen_test_support.h"

#include "controller/againuimessagecontroller.h"
#include "editor/demogain_multibutton.h"
#include "editor/demogain_staticvectorimage.h"
#include "editor/readoutvalue.h"
#include "editor/textextent.h"
#include "editor/valuereadout.h"
#include "shared/parameters.h"

#include "base/source/fstreamer.h"
#include "public.sdk/source/common/memorystream.h"
#include "vstgui/lib/cdropsource.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/controls/cvumeter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>

using namespace VSTGUI;
using namespace Steinberg;
using k39::myVST3Editor2;

namespace {

using EditorWindowTest = k39test::ControllerTest;

std::vector<double> performed (const k39::host::ComponentHandler& h, Vst::ParamID id) { return h.performed (id); }

TEST_F (EditorWindowTest, CreateViewMakesTheEditorScaledBySize)
{
	EXPECT_EQ (controller->createView ("other"), nullptr);
	EXPECT_EQ (controller->createView (nullptr), nullptr);
	controller->setParamNormalized (k39::kTagSize, 1.);
	IPlugView* view = controller->createView ("editor");
	auto* e = dynamic_cast<myVST3Editor2*> (view);
	ASSERT_NE (e, nullptr);
	EXPECT_DOUBLE_EQ (e->getZoomFactor (), 0.5);
	ViewRect r;
	e->getSize (&r);
	EXPECT_EQ (r.getWidth (), 915);
	EXPECT_EQ (r.getHeight (), 361);
	view->release ();
}

TEST_F (EditorWindowTest, OpensAtTheScaleOfSizeAndTheSizeControlRescalesAndReports)
{
	controller->setParamNormalized (k39::kTagSize, 0.26);
	ASSERT_NE (openEditor (), nullptr);
	EXPECT_DOUBLE_EQ (editor->getZoomFactor (), 0.75);
	EXPECT_DOUBLE_EQ (frame ()->getZoom (), 0.75);
	EXPECT_EQ (frame ()->getWidth (), 1830);
	EXPECT_EQ (frame ()->getHeight (), 722);
	EXPECT_EQ (editor->getIdleRate (), 100);

	handler.clear ();
	change (k39::kTagSize, 0.76f);
	EXPECT_DOUBLE_EQ (editor->getZoomFactor (), 0.5);
	ViewRect r;
	editor->getSize (&r);
	EXPECT_EQ (r.getWidth (), 915);
	EXPECT_NEAR (controller->getParamNormalized (k39::kTagSize), 0.76, 1e-6);
	const auto sizes = performed (handler, k39::kTagSize);
	ASSERT_FALSE (sizes.empty ());
	EXPECT_NEAR (sizes.front (), 0.76, 1e-6);
	EXPECT_NEAR (sizes.back (), 0.76, 1e-6);

	// Back to full size.
	change (k39::kTagSize, 0.f);
	EXPECT_DOUBLE_EQ (editor->getZoomFactor (), 1.);
}

// Dragging the Size knob a pixel at a time passes through all three sizes, up and down: the window's
// new scale under the pointer never makes the drag jump.
TEST_F (EditorWindowTest, ASizeDragPassesThroughEveryScaleBothWays)
{
	ASSERT_NE (openEditor (), nullptr);
	ASSERT_DOUBLE_EQ (frame ()->getZoom (), 1.);
	const double knobX = 1788, knobY = 29;  // the Size knob's centre in frame coordinates
	frame ()->platformMouseDown (knobX, knobY, 1 << 1);
	// The pointer in window pixels, straight up and down: the window's top left corner stays where
	// it is, while the window shrinks away from under the pointer and grows back.
	double y = knobY;
	std::vector<double> scales{1.};
	auto drag = [&] (double step, double untilSize) {
		for (int i = 0; i < 1000 && std::fabs (controller->getParamNormalized (k39::kTagSize) - untilSize) > 1e-6; ++i)
		{
			y += step;
			const double before = controller->getParamNormalized (k39::kTagSize);
			frame ()->platformMouseMoved (knobX, y, 1 << 1);
			// 200 frame units of drag cover the range; a pixel is two of them at half size.
			const double moved = std::fabs (controller->getParamNormalized (k39::kTagSize) - before);
			ASSERT_LE (moved, 2. / 200. + 1e-6) << "a jump at " << y;
			ASSERT_GT (moved, 0.) << "a pixel that moved nothing at " << y;
			if (frame ()->getZoom () != scales.back ())
				scales.push_back (frame ()->getZoom ());
		}
	};
	drag (-1, 1.);
	EXPECT_EQ (scales, (std::vector<double>{1., 0.75, 0.5}));
	drag (+1, 0.);
	frame ()->platformMouseUp (knobX, y, 0);
	EXPECT_EQ (scales, (std::vector<double>{1., 0.75, 0.5, 0.75, 1.}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (k39::kTagSize), 0.);
}

TEST_F (EditorWindowTest, MessageLabelSitsOnTopOfAnEmptyCorner)
{
	ASSERT_NE (openEditor (), nullptr);
	CTextLabel* label = editor->getMessageLabel ();
	ASSERT_NE (label, nullptr);
	EXPECT_STREQ (editor->getMessageText (), "---");
	EXPECT_EQ (label->getText (), "---");
	EXPECT_EQ (label->getViewSize (), CRect (10, 681, 270, 706));
	EXPECT_EQ (label->getFontColor (), CColor (230, 230, 230, 200));
	EXPECT_EQ (label->getBackColor (), CColor (255, 255, 255, 0));
	EXPECT_EQ (label->getFrameColor (), CColor (255, 255, 255, 0));
	EXPECT_EQ (label->getHoriAlign (), kLeftText);
	EXPECT_EQ (label->getFont (), kNormalFontVeryBig);
	EXPECT_EQ (frame ()->getView (frame ()->getNbViews () - 1), label);

	// Nothing from the description lies under it but the root and the corner decoration.
	const CRect labelRect (10, 681, 270, 706);
	std::vector<std::string> under;
	std::function<void (CView*)> visit = [&] (CView* v) {
		CPoint topLeft = v->getViewSize ().getTopLeft ();
		v->localToFrame (topLeft);
		CRect r (topLeft, v->getViewSize ().getSize ());
		if (v != label && v->getParentView () != nullptr && v->getParentView () != frame () &&
		    r.rectOverlap (labelRect) && !dynamic_cast<k39::DemoGain_StaticVectorImage*> (v))
			under.push_back (typeid (*v).name ());
		if (auto* c = v->asViewContainer ())
			c->forEachChild (visit);
	};
	frame ()->forEachChild (visit);
	EXPECT_TRUE (under.empty ()) << under.front ();
}

// Points along the curved edge of a corner panel: a cubic from P to Q leaving and arriving
// horizontally, as the panel draws it.
std::vector<CPoint> curveOf (const k39::DemoGain_StaticVectorImage& panel)
{
	const CRect& a = panel.getShapeArea ();
	const double w = a.getWidth (), f = panel.getFraction ();
	CPoint p, q;
	switch (panel.getShape ())
	{
		case 1:
			p = {a.left, a.top}, q = {a.left + w * f, a.bottom};
			break;
		case 3:
			p = {a.left + w * (1 - f), a.top}, q = {a.right, a.bottom};
			break;
		case 4:
			p = {a.left, a.bottom}, q = {a.left + w * f, a.top};
			break;
		default:
			p = {a.left + w * (1 - f), a.bottom}, q = {a.right, a.top};
			break;
	}
	const CPoint c1 (p.x + 50, p.y), c2 (q.x - 50, q.y);
	std::vector<CPoint> points;
	for (int i = 0; i <= 200; ++i)
	{
		const double t = i / 200., u = 1 - t;
		points.emplace_back (u * u * u * p.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * q.x,
		                     u * u * u * p.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * q.y);
	}
	return points;
}

// The box a label's text covers, measured as drawn at the context's scale (small text grows at
// half size).
CRect textBox (CDrawContext* context, CTextLabel* label, const std::string& text)
{
	context->setFont (label->getFont ());
	const CCoord width = context->getStringWidth (text.c_str ());
	CPoint topLeft = label->getViewSize ().getTopLeft ();
	label->localToFrame (topLeft);
	CRect box (topLeft, label->getViewSize ().getSize ());
	box.inset (label->getTextInset ().x, label->getTextInset ().y);
	if (label->getHoriAlign () == kCenterText)
		box.inset ((box.getWidth () - width) / 2, 0);
	else if (label->getHoriAlign () == kRightText)
		box.left = box.right - width;
	else
		box.right = box.left + width;
	return box;
}

// The window's texts, and every value readout with its widest text where it shows, at every
// scale: inside the window (each window text inside its own label), clear of the corner panels'
// curves and of each other.
TEST_F (EditorWindowTest, TextsKeepClearOfTheCornerPanelsCurvesAndEachOtherAtEveryScale)
{
	ASSERT_NE (openEditor (), nullptr);
	std::vector<k39::DemoGain_StaticVectorImage*> panels;
	std::vector<CTextLabel*> labels;
	std::vector<CControl*> withReadout;
	CTextLabel* readout = editor->getValueReadout ().getLabel ();
	std::function<void (CView*)> visit = [&] (CView* v) {
		if (auto* panel = dynamic_cast<k39::DemoGain_StaticVectorImage*> (v))
			panels.push_back (panel);
		if (auto* label = dynamic_cast<CTextLabel*> (v); label && label != readout && !label->getText ().empty ())
			labels.push_back (label);
		if (auto* control = dynamic_cast<CControl*> (v);
		    control && k39::ValueReadout::hasReadout (static_cast<k39::ParamTag> (control->getTag ())))
			withReadout.push_back (control);
		if (auto* c = v->asViewContainer ())
			c->forEachChild (visit);
	};
	frame ()->forEachChild (visit);
	ASSERT_EQ (panels.size (), 4u);
	ASSERT_GT (labels.size (), 20u);
	const auto readouts = std::count_if (k39::kParameters.begin (), k39::kParameters.end (),
	                                     [] (const k39::ParamEntry& p) { return p.readout != k39::Readout::None; });
	ASSERT_EQ (withReadout.size (), static_cast<size_t> (readouts)) << "one control for each parameter with a readout";
	// One heading names the ratio panel (its image strip carries no caption).
	EXPECT_EQ (std::count_if (labels.begin (), labels.end (),
	                          [] (CTextLabel* l) { return l->getText ().getString () == "RATIO"; }),
	           1);
	for (float size : {0.f, 0.5f, 1.f})
	{
		change (k39::kTagSize, size);
		const double zoom = frame ()->getZoom ();
		k39test::render (
		    1, 1,
		    [&] (CDrawContext* context, const CRect&) {
			    std::vector<std::pair<std::string, CRect>> boxes;
			    for (CTextLabel* label : labels)
			    {
				    const std::string text = label->getText ().getString ();
				    boxes.emplace_back (text, textBox (context, label, text));
				    // Drawn whole: the label draws inside its own rectangle only.
				    CRect inside (k39::frameRectOf (label));
				    inside.inset (label->getTextInset ().x, label->getTextInset ().y);
				    EXPECT_TRUE (inside.left <= boxes.back ().second.left && boxes.back ().second.right <= inside.right)
				        << text << " at " << zoom << " is wider than its label: " << boxes.back ().second.getWidth ()
				        << " of " << inside.getWidth ();
			    }
			    const size_t windowTexts = boxes.size ();
			    for (CControl* control : withReadout)
			    {
				    const CRect place = k39::ValueReadout::placeFor (
				        frame (), control, k39::ValueReadout::widthFor (frame (), control, 44100));
				    readout->setViewSize (place);
				    const k39::ParamEntry& entry = k39::parameter (static_cast<k39::ParamTag> (control->getTag ()));
				    for (double value : {0., 0.5, 1.})
				    {
					    const std::string text =
					        std::string (entry.title) + " " + k39::readoutFigure (entry, value, 44100);
					    const CRect box = textBox (context, readout, text);
					    EXPECT_TRUE (box.left >= 0 && box.top >= 0 && box.right <= frame ()->getWidth () &&
					                 box.bottom <= frame ()->getHeight ())
					        << text << " at " << zoom << " leaves the window";
					    EXPECT_TRUE (place.left <= box.left && box.right <= place.right) << text << " at " << zoom;
					    for (size_t i = 0; i < windowTexts; ++i)
						    EXPECT_FALSE (box.rectOverlap (boxes[i].second))
						        << text << " at " << zoom << " overlaps " << boxes[i].first;
					    boxes.emplace_back (text, box);
				    }
			    }
			    for (const auto& [text, box] : boxes)
				    for (auto* panel : panels)
					    for (const CPoint& p : curveOf (*panel))
						    EXPECT_FALSE (box.pointInside (p))
						        << text << " at " << zoom << " meets the curve at " << p.x << ", " << p.y;
		    },
		    zoom);
	}
}

// The description's control tags, read from its control-tags block: each parameter of the table
// under its title and tag, the command buttons and the send button under the editor's tags, and
// nothing else; the toolkit reads the same.
TEST (DescriptionTags, MatchTheParameterTableAndTheEditorsCommands)
{
	std::ifstream file (std::string (K39_TEST_RESOURCE_DIR) + "/again.uidesc");
	const std::string xml ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
	const size_t begin = xml.find ("<control-tags>"), end = xml.find ("</control-tags>");
	ASSERT_NE (begin, std::string::npos);
	ASSERT_NE (end, std::string::npos);
	const std::string block = xml.substr (begin, end - begin);
	std::map<std::string, int32> tags;
	const std::regex entry (R"re(<control-tag\s+name="([^"]*)"\s+tag="(-?[0-9]+)"\s*/>)re");
	for (auto it = std::sregex_iterator (block.begin (), block.end (), entry); it != std::sregex_iterator (); ++it)
		EXPECT_TRUE (tags.emplace ((*it)[1].str (), std::stoi ((*it)[2].str ())).second) << (*it)[1] << " twice";
	EXPECT_EQ (std::count (block.begin (), block.end (), '<') - 1, static_cast<long> (tags.size ()))
	    << "every entry of the block is read";

	std::map<std::string, int32> expected;
	for (const k39::ParamEntry& p : k39::kParameters)
		expected[p.title] = static_cast<int32> (p.tag);
	const std::map<std::string, int32> commands = {
	    {"LoadPreset", myVST3Editor2::kLoadPresetTag},
	    {"SavePreset", myVST3Editor2::kSavePresetTag},
	    {"CopyPreset", myVST3Editor2::kCopyPresetTag},
	    {"PastePreset", myVST3Editor2::kPastePresetTag},
	    {"SendMessage", k39::AGainController::UIMessageController::kSendButtonTag}};
	for (const auto& [name, tag] : commands)
	{
		EXPECT_EQ (k39::findParameter (static_cast<k39::ParamTag> (tag)), nullptr)
		    << name << " takes a parameter's tag";
		expected[name] = tag;
	}
	EXPECT_EQ (tags, expected);

	UIDescription description (CResourceDescription ((std::string (K39_TEST_RESOURCE_DIR) + "/again.uidesc").c_str ()));
	ASSERT_TRUE (description.parse ());
	for (const auto& [name, tag] : tags)
		EXPECT_EQ (description.getTagForName (name.c_str ()), tag) << name;
}

TEST_F (EditorWindowTest, DescriptionBindsTheControlsTheEditorNeeds)
{
	ASSERT_NE (openEditor (), nullptr);
	// A meter for each output parameter, a control for every other one, all of them bound.
	for (const k39::ParamEntry& p : k39::kParameters)
	{
		const auto tag = static_cast<int32> (p.tag);
		if (p.kind == k39::ParamKind::OutputMeter)
			EXPECT_NE (k39test::findControl<CVuMeter> (frame (), tag), nullptr) << p.title;
		else
			EXPECT_NE (k39test::findControl<CControl> (frame (), tag), nullptr) << p.title;
	}
	EXPECT_EQ (editor->getNumBoundParameters (), k39::kParamCount);
	for (int32 tag : {26, 27, 28, 29})
		EXPECT_NE (k39test::findControl<CKickButton> (frame (), tag), nullptr) << tag;
	// The corner panels are controls with tags of their own: a parameter with one of those tags
	// would be bound to a panel.
	int panels = 0;
	std::function<void (CView*)> visit = [&] (CView* v) {
		if (auto* panel = dynamic_cast<k39::DemoGain_StaticVectorImage*> (v))
		{
			++panels;
			EXPECT_EQ (k39::findParameter (static_cast<k39::ParamTag> (panel->getTag ())), nullptr)
			    << "a corner panel takes the tag of a parameter: " << panel->getTag ();
		}
		if (auto* c = v->asViewContainer ())
			c->forEachChild (visit);
	};
	frame ()->forEachChild (visit);
	EXPECT_EQ (panels, 4);
	// The vector knobs are placed apart although both are made at the same rectangle.
	auto framePosition = [] (CView* v) {
		CPoint p = v->getViewSize ().getTopLeft ();
		return v->localToFrame (p);
	};
	CPoint mix = framePosition (k39test::findControl<CKnob> (frame (), 4));
	CPoint headroom = framePosition (k39test::findControl<CKnob> (frame (), 5));
	EXPECT_NE (mix, headroom);
	for (CPoint p : {mix, headroom})
	{
		EXPECT_GE (p.x, 0);
		EXPECT_LE (p.x + 36, 1830);
	}
}

TEST_F (EditorWindowTest, CommandButtonsActOnThePressOnly)
{
	ASSERT_NE (openEditor (), nullptr);
	const char marker[] = "untouched";
	frame ()->setClipboard (
	    VSTGUI::owned<IDataPackage> (new CDropSource (marker, sizeof (marker) - 1, IDataPackage::kText)));
	handler.clear ();
	for (int32 tag : {26, 27, 28, 29})
		change (tag, 0.f);
	EXPECT_STREQ (editor->getMessageText (), "---");
	EXPECT_TRUE (handler.records.empty ());
	auto clip = frame ()->getClipboard ();
	const void* data = nullptr;
	IDataPackage::Type type;
	ASSERT_TRUE (clip);
	const uint32 size = clip->getData (0, data, type);  // before data is read: argument order is unspecified
	EXPECT_EQ (std::string (static_cast<const char*> (data), size), "untouched");

	change (29, 1.f);  // the clipboard holds no preset
	EXPECT_STREQ (editor->getMessageText (), "Failed From Clipboard");
	EXPECT_EQ (editor->getMessageLabel ()->getText (), "Failed From Clipboard");
	EXPECT_TRUE (handler.records.empty ());
	change (28, 1.f);
	EXPECT_STREQ (editor->getMessageText (), "Preset to Clipboard");
	EXPECT_EQ (editor->getMessageLabel ()->getText (), "Preset to Clipboard");
}

TEST_F (EditorWindowTest, RaisingGainWithAutogainOnLowersVolumeAtOnce)
{
	struct Case
	{
		bool autogain;
		float gainFrom, gainTo, volume;
		std::vector<double> volumeEdits;
		bool request;
	};
	const Case cases[] = {
	    {true, 0.5f, 0.7f, 0.1f, {0.}, true},  // limited at 0
	    {true, 0.5f, 0.6f, 0.5f, {0.4}, true},
	    {true, 0.7f, 0.5f, 0.3f, {}, true},  // a cut waits for the measurement
	    {false, 0.5f, 0.7f, 0.1f, {}, false},
	};
	ASSERT_NE (openEditor (), nullptr);
	for (const auto& c : cases)
	{
		controller->setParamNormalized (k39::kTagAutogain, c.autogain ? 1. : 0.);
		controller->setParamNormalized (k39::kTagGain, c.gainFrom);
		controller->setParamNormalized (k39::kTagVolume, c.volume);
		handler.clear ();
		change (k39::kTagGain, c.gainTo);
		const auto volumes = performed (handler, k39::kTagVolume);
		ASSERT_EQ (volumes.size (), c.volumeEdits.size ()) << c.gainFrom << " -> " << c.gainTo;
		for (size_t i = 0; i < volumes.size (); ++i)
			EXPECT_NEAR (volumes[i], c.volumeEdits[i], 1e-6);
		EXPECT_NEAR (controller->getParamNormalized (k39::kTagGain), c.gainTo, 1e-6);  // standard handling
		EXPECT_EQ (editor->getAutogainState ().request, c.request);
		tick (50);  // let a started run finish without a signal
	}
}

TEST_F (EditorWindowTest, SoundControlsRequestAMeasurementOnlyWithAutogainOn)
{
	ASSERT_NE (openEditor (), nullptr);
	for (bool on : {false, true})
	{
		controller->setParamNormalized (k39::kTagAutogain, on ? 0.6 : 0.4);
		for (int32 tag : {4, 5, 8, 9, 10})
		{
			tick ();  // consumes any request
			ASSERT_FALSE (editor->getAutogainState ().request);
			handler.clear ();
			change (tag, 0.03f);
			EXPECT_EQ (editor->getAutogainState ().request, on) << tag;
			EXPECT_TRUE (performed (handler, k39::kTagVolume).empty ()) << tag;
			EXPECT_FALSE (performed (handler, static_cast<Vst::ParamID> (tag)).empty ()) << tag;
		}
	}
	tick ();
	change (k39::kTagVolume, 0.3f);  // Volume itself starts nothing
	EXPECT_FALSE (editor->getAutogainState ().request);
}

TEST_F (EditorWindowTest, AutogainMeasuresFiveTimesAndGlidesVolumeToTheTarget)
{
	ASSERT_NE (openEditor (), nullptr);
	controller->setParamNormalized (k39::kTagAutogain, 1.);
	controller->setParamNormalized (k39::kTagVolume, 0.5);
	controller->setParamNormalized (k39::kTagVuPPMIn, 0.5);
	controller->setParamNormalized (k39::kTagVuPPMOut, 0.05);  // 20 dB quieter: target 44/48
	const double target = k39::Autogain::targetFor (0.5f, 0.05f);
	EXPECT_NEAR (target, 44. / 48., 1e-6);
	change (k39::kTagAttack, 0.6f);
	handler.clear ();
	tick ();  // takes the request

	std::vector<int> measuredAt;
	std::map<int, double> volumeAt;
	for (int t = 1; t <= 60; ++t)
	{
		const int32 before = editor->getAutogainState ().elapsed;
		handler.clear ();
		tick ();
		if (before == 250 && editor->getAutogainState ().elapsed == 0)
			measuredAt.push_back (t);
		const auto v = performed (handler, k39::kTagVolume);
		ASSERT_LE (v.size (), 1u);
		if (!v.empty ())
			volumeAt[t] = v[0];
		if (t == 34)
		{
			EXPECT_FALSE (editor->getAutogainState ().measuring);
		}
	}
	EXPECT_EQ (measuredAt, (std::vector<int>{6, 13, 20, 27, 34}));
	// The glide: three steps of a third of the distance, then the rest.
	const double step = (target - 0.5) * 0.33;
	ASSERT_EQ (volumeAt.count (5), 0u);
	EXPECT_NEAR (volumeAt[6], 0.5 + step, 1e-6);
	EXPECT_NEAR (volumeAt[7], 0.5 + 2 * step, 1e-6);
	EXPECT_NEAR (volumeAt[8], 0.5 + 3 * step, 1e-6);
	EXPECT_NEAR (volumeAt[9], target, 1e-9);
	EXPECT_EQ (volumeAt.count (10), 0u);  // the glide ended on its target
	// Later measurements find Volume on target (up to its single-precision reading) and glide no
	// further; after the fifth nothing moves any more.
	for (int t : {13, 20, 27, 34})
		EXPECT_EQ (volumeAt.count (t), 1u) << t;
	for (const auto& [t, v] : volumeAt)
	{
		EXPECT_NEAR (v, t >= 9 ? target : v, 1e-6) << t;
		EXPECT_LE (t, 37);
	}
	EXPECT_NEAR (controller->getParamNormalized (k39::kTagVolume), target, 1e-6);
}

TEST_F (EditorWindowTest, ANewRequestStopsTheGlideAndRestartsTheRun)
{
	ASSERT_NE (openEditor (), nullptr);
	controller->setParamNormalized (k39::kTagAutogain, 1.);
	controller->setParamNormalized (k39::kTagVolume, 0.5);
	controller->setParamNormalized (k39::kTagVuPPMIn, 0.05);
	controller->setParamNormalized (k39::kTagVuPPMOut, 0.5);  // 20 dB louder: glides down to 4/48
	change (k39::kTagRatio, 0.05f);
	tick (7);  // the first measurement and the glide's first step
	ASSERT_TRUE (editor->getAutogainState ().ramping);
	EXPECT_EQ (editor->getAutogainState ().direction, 0);
	EXPECT_LT (controller->getParamNormalized (k39::kTagVolume), 0.5);
	change (k39::kTagMix, 0.5f);
	handler.clear ();
	tick ();
	EXPECT_FALSE (editor->getAutogainState ().ramping);
	EXPECT_TRUE (editor->getAutogainState ().measuring);
	EXPECT_TRUE (performed (handler, k39::kTagVolume).empty ());
	// Switching Autogain off does not stop the run.
	controller->setParamNormalized (k39::kTagAutogain, 0.);
	tick (6);
	EXPECT_TRUE (editor->getAutogainState ().ramping);
}

TEST_F (EditorWindowTest, ClickOnARatioButtonEditsRatio)
{
	ASSERT_NE (openEditor (), nullptr);
	auto* buttons = k39test::findControl<k39::DemoGain_MultiButton> (frame (), 10);
	ASSERT_NE (buttons, nullptr);
	EXPECT_EQ (buttons->getCombination (), 4);  // Ratio's default 0.04
	handler.clear ();
	// Zone 2 of the buttons at 1277, 183 (one sub-image of 200 px): 60 px above zone 0.
	const double x = 1340, y = 383 - 45 - 60;
	frame ()->platformMouseDown (x, y, kLButton);
	frame ()->platformMouseUp (x, y, 0);
	EXPECT_EQ (buttons->getCombination (), 2);
	ASSERT_GE (handler.records.size (), 3u);
	EXPECT_EQ (handler.records.front ().kind, k39::host::EditRecord::Begin);
	EXPECT_EQ (handler.records.back ().kind, k39::host::EditRecord::End);
	const auto ratios = performed (handler, k39::kTagRatio);
	ASSERT_EQ (ratios.size (), 1u);
	EXPECT_NEAR (ratios[0], 0.02, 1e-6);
	// The parameter moves the buttons back.
	controller->setParamNormalized (k39::kTagRatio, 0.09);
	EXPECT_EQ (buttons->getCombination (), 9);
}

//------------------------------------------------------------------------
// The message sub-controller

using MessageControllerTest = k39test::ControllerTest;

std::u16string defaultText (const k39::AGainController* c)
{
	return std::u16string (reinterpret_cast<const char16_t*> (c->getDefaultMessageText ()));
}

TEST_F (MessageControllerTest, SendButtonSendsTheTextThenTheBinaryBlock)
{
	ASSERT_NE (openEditor (), nullptr);
	ASSERT_EQ (controller->getUIMessageControllers ().size (), 1u);
	auto* field = k39test::findView<CTextEdit> (frame ());
	ASSERT_NE (field, nullptr);
	EXPECT_EQ (field->getText (), "Hello Fifth!");
	auto* send = k39test::findControl<CTextButton> (frame (), 1000);
	ASSERT_NE (send, nullptr);

	// A real click on the button (frame coordinates at full size).
	CPoint centre = send->getViewSize ().getCenter ();
	send->localToFrame (centre);
	frame ()->platformMouseDown (centre.x, centre.y, kLButton);
	frame ()->platformMouseUp (centre.x, centre.y, 0);
	ASSERT_EQ (peer.messages.size (), 2u);
	EXPECT_EQ (peer.messages[0].id, "TextMessage");
	EXPECT_EQ (peer.messages[0].text, "Hello Fifth!");
	EXPECT_EQ (peer.messages[1].id, "BinaryMessage");
	ASSERT_EQ (peer.messages[1].data.size (), 100u);
	for (unsigned i = 0; i < 100; ++i)
		EXPECT_EQ (peer.messages[1].data[i], i);
	EXPECT_FLOAT_EQ (send->getValue (), 0.f);
	EXPECT_TRUE (handler.records.empty ());

	// A release, or another control, sends nothing.
	auto* sub = controller->getUIMessageControllers ()[0];
	send->setValue (0.f);
	sub->controlEndEdit (send);
	auto* other = k39test::findControl<CControl> (frame (), 6);
	other->setValue (1.f);
	sub->controlEndEdit (other);
	EXPECT_EQ (peer.messages.size (), 2u);
}

TEST_F (MessageControllerTest, TypedTextReachesTheControllerWhenTheFieldLosesFocus)
{
	ASSERT_NE (openEditor (), nullptr);
	auto* field = k39test::findView<CTextEdit> (frame ());
	ASSERT_NE (field, nullptr);
	CPoint inside = field->getViewSize ().getCenter ();
	field->localToFrame (inside);
	frame ()->platformMouseDown (inside.x, inside.y, kLButton);
	frame ()->platformMouseUp (inside.x, inside.y, 0);
	ASSERT_TRUE (field->isEditingText ());
	Platform::KeyEvent end;
	end.virtualKey = 9;  // End
	frame ()->platformKeyDown (end);
	for (int i = 0; i < 150; ++i)
	{
		Platform::KeyEvent e;
		e.character = 'a' + i % 26;
		frame ()->platformKeyDown (e);
	}
	EXPECT_EQ (defaultText (controller), u"Hello Fifth!");  // not before the focus goes
	frame ()->setFocusView (nullptr);
	const std::u16string text = defaultText (controller);
	ASSERT_EQ (text.size (), 127u);
	EXPECT_EQ (text.substr (0, 12), u"Hello Fifth!");
	EXPECT_EQ (text[12], u'a');

	// The next saved state holds the new text, and a loaded state goes back into the field.
	MemoryStream saved;
	ASSERT_EQ (controller->getState (&saved), kResultOk);
	EXPECT_EQ (saved.getSize (), 257);
	MemoryStream loaded;
	IBStreamer w (&loaded, kLittleEndian);
	w.writeInt8 (0);
	const char16_t restored[] = u"Restored ünïcode";
	char16_t units[128] = {};
	std::memcpy (units, restored, sizeof (restored));
	loaded.write (units, sizeof (units), nullptr);
	loaded.seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (controller->setState (&loaded), kResultOk);
	EXPECT_EQ (field->getText (), "Restored ünïcode");
}

TEST_F (MessageControllerTest, ClosingTheEditorEmptiesTheList)
{
	ASSERT_NE (openEditor (), nullptr);
	EXPECT_EQ (controller->getUIMessageControllers ().size (), 1u);
	editor->close ();
	EXPECT_TRUE (controller->getUIMessageControllers ().empty ());
	// A loaded state now has no field to go to.
	MemoryStream state;
	controller->getState (&state);
	state.seek (0, IBStream::kIBSeekSet, nullptr);
	EXPECT_EQ (controller->setState (&state), kResultOk);
}

TEST_F (MessageControllerTest, SubControllersLeaveTheListInAnyOrder)
{
	IController* first = controller->createSubController ("MessageController", nullptr, nullptr);
	IController* second = controller->createSubController ("MessageController", nullptr, nullptr);
	EXPECT_EQ (controller->createSubController ("Other", nullptr, nullptr), nullptr);
	EXPECT_EQ (controller->createSubController (nullptr, nullptr, nullptr), nullptr);
	ASSERT_EQ (controller->getUIMessageControllers ().size (), 2u);
	delete first;
	ASSERT_EQ (controller->getUIMessageControllers ().size (), 1u);
	EXPECT_EQ (controller->getUIMessageControllers ()[0], second);
	delete second;
	EXPECT_TRUE (controller->getUIMessageControllers ().empty ());
}

TEST_F (MessageControllerTest, SendWithoutATextFieldSendsNothing)
{
	auto* sub = controller->createSubController ("MessageController", nullptr, nullptr);
	auto* button = new CTextButton (CRect (0, 0, 10, 10), sub, 1000, "Send", CTextButton::kOnOffStyle);
	button->setValue (1.f);
	sub->controlEndEdit (button);
	EXPECT_TRUE (peer.messages.empty ());
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
	// A field deleted before its sub-controller is dropped, and the send still sends nothing.
	auto* field = new CTextEdit (CRect (0, 0, 10, 10), sub, -1);
	sub->verifyView (field, UIAttributes (), nullptr);
	field->forget ();
	button->setValue (1.f);
	sub->controlEndEdit (button);
	EXPECT_TRUE (peer.messages.empty ());
	button->forget ();
	delete sub;
}

TEST_F (EditorWindowTest, OpeningAndClosingAHundredTimesLeavesNothingBehind)
{
	for (int i = 0; i < 100; ++i)
	{
		controller->setParamNormalized (k39::kTagSize, (i % 3) * 0.5);
		ASSERT_NE (openEditor (), nullptr) << i;
		ASSERT_EQ (controller->getUIMessageControllers ().size (), 1u);
		controller->setParamNormalized (k39::kTagGain, (i % 10) / 10.);
		tick ();
		closeEditor ();
		ASSERT_TRUE (controller->getUIMessageControllers ().empty ());
	}
}

}  // namespace
