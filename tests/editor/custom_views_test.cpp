// The custom-view factory and the three custom controls: names, rectangles, tags and starting
// values; the ratio buttons' value rules, click zones and drawn sub-image; the vector knob's disc;
// the corner panels' shapes.
#include "editor_test_support.h"
#include "offscreen_test_support.h"

#include "editor/customviews.h"
#include "editor/demogain_multibutton.h"
#include "editor/demogain_staticvectorimage.h"
#include "editor/demogain_vectorknob.h"
#include "shared/parameters.h"

#include "vstgui/lib/cbitmap.h"

#include <cmath>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace VSTGUI;
using k39::DemoGain_MultiButton;
using k39::DemoGain_StaticVectorImage;
using k39::DemoGain_VectorKnob;

namespace {

struct ViewDeleter
{
	void operator() (CView* v) const { v->forget (); }
};
using ViewPtr = std::unique_ptr<CView, ViewDeleter>;

class RecordingListener : public IControlListener
{
public:
	void valueChanged (CControl* c) override { values.push_back (c->getValue ()); }
	void controlBeginEdit (CControl*) override { ++begins; }
	void controlEndEdit (CControl*) override { ++ends; }
	std::vector<float> values;
	int begins = 0, ends = 0;
};

using FactoryTest = k39test::ControllerTest;

TEST_F (FactoryTest, NamesGiveTheirControlsWithFixedRectanglesTagsAndSettings)
{
	RecordingListener listener;
	struct Case
	{
		const char* name;
		CRect rect;
		int32 tag;
		int shape;
		float fraction;
	};
	const Case panels[] = {
	    {"staticlabel1", CRect (0, 0, 345, 57), 22, 0, 0.4f},
	    {"staticlabel2", CRect (1470, 665, 1830, 722), 23, 4, 0.4f},
	    {"staticlabel3", CRect (0, 665, 435, 722), 24, 3, 0.4f},
	    {"staticlabel4", CRect (1455, 0, 1830, 57), 25, 1, 0.3f},
	};
	for (const auto& c : panels)
	{
		ViewPtr view (k39::createCustomViewByName (c.name, controller, &listener));
		auto* panel = dynamic_cast<DemoGain_StaticVectorImage*> (view.get ());
		ASSERT_NE (panel, nullptr) << c.name;
		EXPECT_EQ (panel->getViewSize (), c.rect) << c.name;
		EXPECT_EQ (panel->getTag (), c.tag) << c.name;
		EXPECT_EQ (panel->getShape (), c.shape) << c.name;
		EXPECT_FLOAT_EQ (panel->getFraction (), c.fraction) << c.name;
		EXPECT_FALSE (panel->getMouseEnabled ()) << c.name;  // the panels ignore clicks
		EXPECT_EQ (panel->getListener (), &listener) << c.name;
	}

	controller->setParamNormalized (k39::kTagMix, 0.7);
	controller->setParamNormalized (k39::kTagHeadroom, 0.2);
	struct Knob
	{
		const char* name;
		int32 tag;
		float value;
	};
	for (const Knob& k : {Knob{"vectorknob1", 4, 0.7f}, Knob{"vectorknob2", 5, 0.2f}})
	{
		ViewPtr view (k39::createCustomViewByName (k.name, controller, &listener));
		auto* knob = dynamic_cast<DemoGain_VectorKnob*> (view.get ());
		ASSERT_NE (knob, nullptr) << k.name;
		EXPECT_EQ (knob->getViewSize (), CRect (1796, 7, 1832, 43)) << k.name;
		EXPECT_EQ (knob->getTag (), k.tag) << k.name;
		EXPECT_FLOAT_EQ (knob->getValue (), k.value) << k.name;
		EXPECT_EQ (knob->getDrawStyle (), 0) << k.name;
		EXPECT_EQ (knob->getBackground (), nullptr) << k.name;
		EXPECT_EQ (knob->getHandleBitmap (), nullptr) << k.name;
	}

	// The ratio buttons: one sixteenth of the strip at 1277, 183, showing the Ratio value.
	controller->setParamNormalized (k39::kTagRatio, 0.05);
	ViewPtr view (k39::createCustomViewByName ("ratiobuttons", controller, &listener));
	auto* buttons = dynamic_cast<DemoGain_MultiButton*> (view.get ());
	ASSERT_NE (buttons, nullptr);
	auto strip = owned (new CBitmap (CResourceDescription ("bmp00105.png")));
	ASSERT_TRUE (strip->isLoaded ());
	EXPECT_EQ (buttons->getViewSize (), CRect (1277, 183, 1277 + strip->getWidth (), 183 + strip->getHeight () / 16));
	EXPECT_EQ (buttons->getTag (), 10);
	EXPECT_EQ (buttons->getNumSubPixmaps (), 16);
	EXPECT_DOUBLE_EQ (buttons->getHeightOfOneImage (), strip->getHeight () / 16);
	EXPECT_GT (buttons->getHeightOfOneImage (), 80);
	EXPECT_EQ (buttons->getCombination (), 5);
	EXPECT_EQ (buttons->getTooltipText (), "Hold Shift for forbidden combinations.");
	uint32 tooltipSize = 0;
	EXPECT_TRUE (buttons->getAttributeSize (kCViewTooltipAttribute, tooltipSize));
	EXPECT_EQ (tooltipSize, 39u);
	EXPECT_EQ (buttons->getBackground ()->getNbReference (), 1);  // the factory let its own reference go
}

TEST_F (FactoryTest, OtherNamesGiveNothing)
{
	for (const char* name : {"", "RatioButtons", "ratiobutton", "ratiobuttons ", "vectorknob", "vectorknob3",
	                         "VectorKnob1", "staticlabel", "staticlabel5", "staticlabel0", "view"})
	{
		EXPECT_EQ (k39::createCustomViewByName (name, controller, nullptr), nullptr) << '"' << name << '"';
	}
	EXPECT_EQ (k39::createCustomViewByName (nullptr, controller, nullptr), nullptr);
}

//------------------------------------------------------------------------
// Ratio buttons

// A control one sub-image (200 px) high at the origin: zone z is centred 155 - 30 z from the top.
std::unique_ptr<DemoGain_MultiButton, ViewDeleter> makeButtons (IControlListener* listener, CCoord imageHeight = 200)
{
	return std::unique_ptr<DemoGain_MultiButton, ViewDeleter> (
	    new DemoGain_MultiButton (CRect (0, 0, 132, imageHeight), listener, 10, 16, imageHeight, nullptr));
}

CCoord zoneY (int zone) { return 155 - 30 * zone; }

TEST (MultiButton, StartsAtCombinationOneAndSetValueRoundsAndLimits)
{
	auto buttons = makeButtons (nullptr);
	EXPECT_EQ (buttons->getCombination (), 1);
	EXPECT_FLOAT_EQ (buttons->getValue (), 0.01f);
	EXPECT_TRUE (buttons->isButtonLit (0));
	EXPECT_FALSE (buttons->isButtonLit (1));

	struct Case
	{
		float in;
		int combination;
		float value;
	};
	const Case cases[] = {
	    {0.5f, 15, 0.15f},        {0.15f, 15, 0.15f},   {-1.f, 0, 0.f},        {0.04f, 4, 0.04f},     {0.07f, 7, 0.07f},
	    {std::nanf (""), 0, 0.f}, {0.149f, 15, 0.149f}, {0.0449f, 4, 0.0449f}, {0.0452f, 5, 0.0452f},
	};
	for (const auto& c : cases)
	{
		buttons->setValue (0.09f);  // somewhere else first
		buttons->setValue (c.in);
		EXPECT_EQ (buttons->getCombination (), c.combination) << c.in;
		EXPECT_FLOAT_EQ (buttons->getValue (), c.value) << c.in;
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ (buttons->isButtonLit (i), ((c.combination >> i) & 1) != 0) << c.in;
	}
}

TEST (MultiButton, ClicksSelectAndShiftClicksToggle)
{
	struct Case
	{
		int start;
		int zone;
		bool shift;
		int combination;
	};
	const Case cases[] = {
	    {5, 3, false, 4},  // button 2 alone
	    {1, 2, true, 3},   // adds button 1
	    {3, 1, true, 2},   // removes button 0
	    {5, 0, false, 0},  // below the lowest button: all off
	    {5, 0, true, 5},   // with Shift: nothing changes
	    {0, 4, false, 8},  // top button
	    {15, 4, true, 7}, {6, 1, false, 1},
	};
	for (const auto& c : cases)
	{
		RecordingListener listener;
		auto buttons = makeButtons (&listener);
		buttons->setValue (c.start * 0.01f);
		ASSERT_EQ (buttons->getCombination (), c.start);
		CPoint where (60, zoneY (c.zone));
		const CButtonState state (kLButton | (c.shift ? kShift : 0));
		EXPECT_EQ (buttons->onMouseDown (where, state), kMouseEventHandled) << c.start << " zone " << c.zone;
		EXPECT_EQ (buttons->getCombination (), c.combination) << c.start << " zone " << c.zone;
		EXPECT_FLOAT_EQ (buttons->getValue (), c.combination * 0.01f);
		EXPECT_EQ (listener.values, std::vector<float>{c.combination * 0.01f}) << "the listener hears every click";
		EXPECT_EQ (listener.begins, 1);
		// Dragging changes nothing but reports again; the release ends the edit.
		CPoint away (60, 0);
		EXPECT_EQ (buttons->onMouseMoved (away, state), kMouseEventHandled);
		EXPECT_EQ (buttons->getCombination (), c.combination);
		EXPECT_EQ (listener.values.size (), 2u);
		EXPECT_EQ (buttons->onMouseUp (away, CButtonState (0)), kMouseEventHandled);
		EXPECT_EQ (listener.ends, 1);
		EXPECT_FALSE (buttons->isEditing ());
	}
}

TEST (MultiButton, ClicksOutsideTheZonesClampToTheEnds)
{
	RecordingListener listener;
	auto buttons = makeButtons (&listener);
	CPoint above (60, -40), below (60, 260);
	buttons->onMouseDown (above, CButtonState (kLButton));
	EXPECT_EQ (buttons->getCombination (), 8);
	buttons->onMouseUp (above, CButtonState (0));
	buttons->onMouseDown (below, CButtonState (kLButton));
	EXPECT_EQ (buttons->getCombination (), 0);
	buttons->onMouseUp (below, CButtonState (0));
}

TEST (MultiButton, OtherButtonsAndShortImagesAreNotHandled)
{
	struct Case
	{
		const char* what;
		int32 buttons;
		CCoord imageHeight;
	};
	const Case cases[] = {
	    {"right button", kRButton, 200},
	    {"left with middle", kLButton | kMButton, 200},
	    {"left with fourth", kLButton | kButton4, 200},
	    {"no button", 0, 200},
	    {"image of 80", kLButton, 80},
	    {"image of 40", kLButton, 40},
	};
	for (const auto& c : cases)
	{
		RecordingListener listener;
		auto buttons = makeButtons (&listener, c.imageHeight);
		buttons->setValue (0.05f);
		CPoint where (60, 10);
		EXPECT_EQ (buttons->onMouseDown (where, CButtonState (c.buttons)), kMouseEventNotHandled) << c.what;
		EXPECT_EQ (buttons->getCombination (), 5) << c.what;
		EXPECT_TRUE (listener.values.empty ()) << c.what;
		EXPECT_EQ (listener.begins, 0) << c.what;
		EXPECT_FALSE (buttons->isEditing ()) << c.what;
	}
	// Modifiers other than Shift and the double-click mark do not matter.
	RecordingListener listener;
	auto buttons = makeButtons (&listener);
	CPoint where (60, zoneY (2));
	EXPECT_EQ (buttons->onMouseDown (where, CButtonState (kLButton | kControl | kDoubleClick)), kMouseEventHandled);
	EXPECT_EQ (buttons->getCombination (), 2);
}

TEST (MultiButton, DrawsTheSubImageOfItsCombination)
{
	k39test::TempDir dir;
	std::vector<CColor> colours;
	for (int i = 0; i < 16; ++i)
		colours.emplace_back (static_cast<uint8> (i * 16), static_cast<uint8> (255 - i * 16), 90, 255);
	const std::string strip = dir.file ("strip.png");
	ASSERT_TRUE (k39test::writeStripPNG (strip, 20, 100, colours));
	auto bitmap = owned (new CBitmap (CResourceDescription (strip.c_str ())));
	ASSERT_TRUE (bitmap->isLoaded ());
	struct Case
	{
		float value;
		int subImage;
	};
	for (Case c : {Case{0.07f, 12}, Case{0.f, 1}, Case{0.15f, 0}, Case{0.01f, 5}, Case{0.03f, 11}, Case{0.08f, 2}})
	{
		ViewPtr view (new DemoGain_MultiButton (CRect (0, 0, 20, 100), nullptr, 10, 16, 100, bitmap));
		static_cast<DemoGain_MultiButton*> (view.get ())->setValue (c.value);
		const k39test::Image s (view.get ());
		ASSERT_TRUE (s.ok ());
		const k39test::Pixel p = s.at (10, 50);
		EXPECT_EQ (p.r, c.subImage * 16) << c.value;
		EXPECT_EQ (p.g, 255 - c.subImage * 16) << c.value;
	}
}

//------------------------------------------------------------------------
// Vector knob and panels

// Wine's Direct2D leaves a gradient's colours straight (not multiplied by their alpha) in its
// premultiplied target, where Windows' multiplies them: there the raw channel is the colour.
bool gradientsStayStraight ()
{
#ifdef _WIN32
	HMODULE ntdll = GetModuleHandleW (L"ntdll.dll");
	return ntdll && GetProcAddress (ntdll, "wine_get_version");
#else
	return false;
#endif
}

// Draws a view inside a transparent container of the given size.
k39test::Image renderInContainer (CView* view, CCoord width, CCoord height)
{
	auto* container = new CViewContainer (CRect (0, 0, width, height));
	view->remember ();
	container->addView (view);
	k39test::Image s (container);
	container->forget ();
	return s;
}

TEST (VectorKnob, DrawsItsDiscFromTheCreationRectangleAfterMoving)
{
	auto* knob = new DemoGain_VectorKnob (CRect (1796, 7, 1832, 43), nullptr, 4, nullptr, nullptr);
	knob->setDrawStyle (CKnob::kSkipHandleDrawing);
	EXPECT_EQ (knob->discEllipse (), CRect (1797, 8, 1831, 42));
	// Grown to the left and downwards: a disc that followed the view would move.
	knob->setViewSize (CRect (1760, 0, 1840, 80));
	EXPECT_EQ (knob->discEllipse (), CRect (1797, 8, 1831, 42));
	const k39test::Image s = renderInContainer (knob, 1840, 80);
	ASSERT_TRUE (s.ok ());
	auto alpha = [&] (int x, int y) { return s.at (x, y).a; };
	EXPECT_EQ (alpha (1814, 25), 255);  // centre of the original disc
	EXPECT_EQ (alpha (1799, 25), 255);
	EXPECT_EQ (alpha (1794, 25), 0);  // left of it: inside the moved view, outside the disc
	EXPECT_EQ (alpha (1814, 46), 0);  // below it
	EXPECT_EQ (alpha (1800, 40), 0);  // outside the ellipse's curve, inside its box
	// Outline black, fill lighter at the top than at the bottom.
	const k39test::Pixel top = s.at (1814, 12), bottom = s.at (1814, 38);
	EXPECT_GT (top.r, bottom.r);
	EXPECT_NEAR (top.r, 86, 4);
	EXPECT_NEAR (bottom.r, 63, 4);
	EXPECT_LT (s.at (1814, 8).r, 50);  // the black outline, anti-aliased
	knob->forget ();
}

TEST (VectorKnob, BackgroundBitmapIsDrawnOverTheDisc)
{
	k39test::TempDir dir;
	const std::string file = dir.file ("red.png");
	ASSERT_TRUE (k39test::writeStripPNG (file, 36, 36, {CColor (255, 0, 0, 255)}));
	auto bitmap = owned (new CBitmap (CResourceDescription (file.c_str ())));
	auto* knob = new DemoGain_VectorKnob (CRect (0, 0, 36, 36), nullptr, 4, bitmap, nullptr);
	knob->setDrawStyle (CKnob::kSkipHandleDrawing);
	const k39test::Pixel p = renderInContainer (knob, 36, 36).at (18, 18);
	EXPECT_EQ (p.r, 255);
	EXPECT_EQ (p.g, 0);
	knob->forget ();
}

TEST (StaticVectorImage, ShapesFillTheirSideOfTheCurveWithAnUpwardOrDownwardGradient)
{
	// On 0, 0, 345, 57 with fraction 0.4: the curve meets the straight edge at 207 (shapes 0, 3)
	// or 138 (shapes 1, 2, 4).
	struct Case
	{
		int shape;
		float fraction;
		CPoint inside;
		CPoint outside;
		bool opaqueAtBottom;
	};
	const Case cases[] = {
	    {0, 0.4f, CPoint (20, 52), CPoint (330, 52), true},
	    {1, 0.4f, CPoint (300, 52), CPoint (15, 52), true},
	    {2, 0.4f, CPoint (172, 52), CPoint (15, 52), true},
	    {2, 0.4f, CPoint (172, 52), CPoint (330, 52), true},
	    {3, 0.4f, CPoint (20, 5), CPoint (330, 5), false},
	    {4, 0.4f, CPoint (300, 5), CPoint (15, 5), false},
	    {5, 0.4f, CPoint (20, 52), CPoint (330, 52), true},  // unknown shapes draw shape 0
	    {-1, 0.4f, CPoint (20, 52), CPoint (330, 52), true},
	    {2, 0.5f, CPoint (172, 55), CPoint (100, 55), true},  // the two curves meet at the middle
	};
	for (const auto& c : cases)
	{
		auto* panel = new DemoGain_StaticVectorImage (CRect (0, 0, 345, 57), nullptr, 22, nullptr);
		panel->setShape (c.shape);
		panel->setFraction (c.fraction);
		const k39test::Image s = renderInContainer (panel, 345, 57);
		ASSERT_TRUE (s.ok ());
		const auto in = s.at (static_cast<int> (c.inside.x), static_cast<int> (c.inside.y));
		const auto out = s.at (static_cast<int> (c.outside.x), static_cast<int> (c.outside.y));
		const int insideX = static_cast<int> (c.inside.x), insideY = static_cast<int> (c.inside.y);
		EXPECT_EQ (gradientsStayStraight () ? s.raw (insideX, insideY).r : in.r, 255) << c.shape;
		EXPECT_NEAR (in.a, 45 * (c.opaqueAtBottom ? c.inside.y : 57 - c.inside.y) / 57, 3) << c.shape;
		EXPECT_EQ (out.a, 0) << c.shape;
		panel->forget ();
	}
}

TEST (StaticVectorImage, FirstPanelFollowsItsBottomEdgeAndCurve)
{
	auto* panel = new DemoGain_StaticVectorImage (CRect (0, 0, 345, 57), nullptr, 22, nullptr);
	panel->setFraction (0.4f);
	auto path = owned (new CGraphicsPath ());
	const auto outline = panel->buildOutline (path);
	EXPECT_EQ (outline.gradientStart, CPoint (0, 0));
	EXPECT_EQ (outline.gradientEnd, CPoint (0, 57));
	const auto& e = path->getElements ();
	ASSERT_EQ (e.size (), 5u);
	EXPECT_EQ (e[0].type, CGraphicsPath::Element::kBeginSubpath);
	EXPECT_NEAR (e[2].p1.x, 207, 1e-4);  // 345 * (1 - 0.4f)
	EXPECT_NEAR (e[2].p1.y, 57, 1e-12);
	ASSERT_EQ (e[3].type, CGraphicsPath::Element::kBezierCurve);
	EXPECT_NEAR (e[3].p1.x, 257, 1e-4);
	EXPECT_EQ (e[3].p1.y, 57);
	EXPECT_EQ (e[3].p2, CPoint (295, 0));
	EXPECT_EQ (e[3].p3, CPoint (345, 0));
	EXPECT_EQ (e[4].type, CGraphicsPath::Element::kCloseSubpath);

	// Moving the view does not move what it draws.
	panel->setViewSize (CRect (100, 0, 445, 57));
	EXPECT_EQ (panel->getShapeArea (), CRect (0, 0, 345, 57));
	const k39test::Image s = renderInContainer (panel, 445, 57);
	EXPECT_GT (s.at (200, 52).a, 0);
	EXPECT_EQ (s.at (250, 52).a, 0);  // would be inside a panel moved along
	panel->forget ();
}

}  // namespace
