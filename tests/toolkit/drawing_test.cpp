// Drawing through the cairo device: paths, gradients, fill rules, draw modes, zoom, bitmaps, text,
// PNG and pixel output.
#include "toolkit_test_support.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cgradient.h"
#include "vstgui/lib/cgraphicspath.h"

#include <cmath>

using namespace VSTGUI;
using k39test::pixelAt;
using k39test::render;

namespace {

// The disc of the vector knob: an ellipse filled with a vertical grey gradient, outlined in black.
void drawGradientDisc (CDrawContext* c, const CRect& area)
{
	c->setDrawMode (kAntiAliasing);
	CGraphicsPath* path = c->createGraphicsPath ();
	path->addEllipse (CRect (area.left + 1, area.top + 1, area.right - 1, area.bottom - 1));
	CGradient* gradient = CGradient::create (0, 1, CColor (90, 90, 90, 255), CColor (60, 60, 60, 255));
	c->fillLinearGradient (path, *gradient, CPoint (0, area.top), CPoint (0, area.bottom), false, nullptr);
	c->setFrameColor (kBlackCColor);
	c->drawGraphicsPath (path, CDrawContext::kPathStroked, nullptr);
	gradient->forget ();
	path->forget ();
}

TEST (Drawing, GradientDiscFillsInsideEllipseWithVerticalGradient)
{
	cairo_surface_t* s =
	    render (60, 60, [] (CDrawContext* c, const CRect&) { drawGradientDisc (c, CRect (10, 10, 50, 50)); });
	ASSERT_NE (s, nullptr);
	auto top = pixelAt (s, 30, 14), middle = pixelAt (s, 30, 30), bottom = pixelAt (s, 30, 46);
	EXPECT_EQ (middle.a, 255);
	EXPECT_NEAR (middle.r, 75, 2);
	EXPECT_GT (top.r, middle.r);
	EXPECT_LT (bottom.r, middle.r);
	EXPECT_NEAR (top.r, 90 - 30 * 4. / 40., 3);
	// The gradient is vertical: the same row has the same colour left and right of the centre.
	EXPECT_NEAR (pixelAt (s, 20, 30).r, middle.r, 1);
	// The outline is black, outside the ellipse nothing is drawn.
	auto edge = pixelAt (s, 11, 30);
	EXPECT_LT (edge.r, 50);
	EXPECT_GT (edge.a, 100);
	EXPECT_EQ (pixelAt (s, 12, 12).a, 0);
	EXPECT_EQ (pixelAt (s, 55, 30).a, 0);
	cairo_surface_destroy (s);
}

TEST (Drawing, FillRulesOfNestedSubpaths)
{
	// Two nested squares drawn the same way round: non-zero winding fills the hole, even-odd not.
	struct Case
	{
		bool evenOdd;
		int innerAlpha;
	};
	for (Case tc : {Case{false, 255}, Case{true, 0}})
	{
		cairo_surface_t* s = render (40, 40, [&] (CDrawContext* c, const CRect&) {
			CGraphicsPath* path = c->createGraphicsPath ();
			path->addRect (CRect (0, 0, 40, 40));
			path->addRect (CRect (10, 10, 30, 30));
			CGradient* g = CGradient::create (0, 1, kRedCColor, kRedCColor);
			c->fillLinearGradient (path, *g, CPoint (0, 0), CPoint (0, 40), tc.evenOdd);
			g->forget ();
			path->forget ();
		});
		EXPECT_EQ (pixelAt (s, 5, 5).a, 255) << tc.evenOdd;
		EXPECT_EQ (pixelAt (s, 20, 20).a, tc.innerAlpha) << tc.evenOdd;
		cairo_surface_destroy (s);
	}
}

TEST (Drawing, BezierPanelWithTransparentToTranslucentGradient)
{
	// A panel whose right side is a curve from (207, 57) to (345, 0), fading in from the top.
	cairo_surface_t* s = render (345, 57, [] (CDrawContext* c, const CRect&) {
		CGraphicsPath* path = c->createGraphicsPath ();
		path->beginSubpath (CPoint (0, 0));
		path->addLine (CPoint (0, 57));
		path->addLine (CPoint (207, 57));
		path->addBezierCurve (CPoint (257, 57), CPoint (295, 0), CPoint (345, 0));
		path->closeSubpath ();
		CGradient* g = CGradient::create (0, 1, CColor (255, 255, 255, 0), CColor (255, 255, 255, 45));
		c->fillLinearGradient (path, *g, CPoint (0, 0), CPoint (0, 57));
		g->forget ();
		path->forget ();
	});
	EXPECT_EQ (pixelAt (s, 100, 0).a, 0);
	EXPECT_NEAR (pixelAt (s, 100, 56).a, 45, 2);
	EXPECT_NEAR (pixelAt (s, 100, 28).a, 22, 2);
	EXPECT_EQ (pixelAt (s, 340, 50).a, 0);   // right of the curve
	EXPECT_GT (pixelAt (s, 220, 50).a, 30);  // left of the curve near its start
	cairo_surface_destroy (s);
}

TEST (Drawing, TransformAppliesToPathAndGradientButNotLineWidth)
{
	cairo_surface_t* s = render (80, 40, [] (CDrawContext* c, const CRect&) {
		CGraphicsPath* path = c->createGraphicsPath ();
		path->addRect (CRect (0, 0, 20, 20));
		CGraphicsTransform move = CGraphicsTransform ().translate (40, 10);
		CGradient* g = CGradient::create (0, 1, kRedCColor, kBlueCColor);
		c->fillLinearGradient (path, *g, CPoint (0, 0), CPoint (20, 0), false, &move);
		c->setLineWidth (2);
		c->setFrameColor (kGreenCColor);
		CGraphicsTransform twice = CGraphicsTransform ().scale (2, 2);
		c->drawGraphicsPath (path, CDrawContext::kPathStroked, &twice);
		g->forget ();
		path->forget ();
	});
	EXPECT_EQ (pixelAt (s, 5, 5).a, 0);      // nothing left at the original place (inside the stroke)
	EXPECT_GT (pixelAt (s, 41, 20).r, 200);  // the moved fill starts red...
	EXPECT_GT (pixelAt (s, 58, 20).b, 200);  // ...and ends blue
	EXPECT_EQ (pixelAt (s, 39, 20).g, 255);  // the scaled stroke's right edge around x = 40
	EXPECT_EQ (pixelAt (s, 37, 20).a, 0);    // two pixels wide, not four
	cairo_surface_destroy (s);
}

TEST (Drawing, DrawModeDecidesAntiAliasing)
{
	for (bool anti : {false, true})
	{
		cairo_surface_t* s = render (40, 40, [&] (CDrawContext* c, const CRect&) {
			c->setDrawMode (anti ? kAntiAliasing : kAliasing);
			c->setFillColor (kWhiteCColor);
			c->drawEllipse (CRect (3, 3, 37, 37), kDrawFilled);
		});
		int partial = 0;
		for (int y = 0; y < 40; ++y)
			for (int x = 0; x < 40; ++x)
			{
				int a = pixelAt (s, x, y).a;
				if (a != 0 && a != 255)
					++partial;
			}
		if (anti)
		{
			EXPECT_GT (partial, 20);
		}
		else
		{
			EXPECT_EQ (partial, 0);
		}
		cairo_surface_destroy (s);
	}
}

TEST (Drawing, ZoomScalesDrawingAndImageSize)
{
	cairo_surface_t* s = render (
	    60, 60, [] (CDrawContext* c, const CRect&) { drawGradientDisc (c, CRect (10, 10, 50, 50)); }, 2.);
	ASSERT_NE (s, nullptr);
	EXPECT_EQ (cairo_image_surface_get_width (s), 120);
	EXPECT_EQ (cairo_image_surface_get_height (s), 120);
	EXPECT_NEAR (pixelAt (s, 60, 60).r, 75, 2);
	EXPECT_EQ (pixelAt (s, 24, 24).a, 0);
	cairo_surface_destroy (s);
}

TEST (Drawing, StrokeUsesFrameColourAndLineWidth)
{
	cairo_surface_t* s = render (40, 40, [] (CDrawContext* c, const CRect&) {
		c->setDrawMode (kAliasing);
		c->setFrameColor (kBlueCColor);
		c->setLineWidth (6);
		c->drawLine (CPoint (0, 20), CPoint (40, 20));
	});
	auto on = pixelAt (s, 20, 18);
	EXPECT_EQ (on.b, 255);
	EXPECT_EQ (on.a, 255);
	EXPECT_EQ (pixelAt (s, 20, 22).a, 255);
	EXPECT_EQ (pixelAt (s, 20, 14).a, 0);
	EXPECT_EQ (pixelAt (s, 20, 26).a, 0);
	cairo_surface_destroy (s);
}

TEST (Drawing, BitmapFromResourceWithOffsetAndAlpha)
{
	k39test::TempDir dir;
	k39test::writeStripPNG (dir.file ("bmp00105.png"), 10, 10, {kRedCColor, kBlueCColor});
	setResourceFolder (dir.path);
	// By name and by number: the number n names "bmpNNNNN.png".
	for (CResourceDescription desc : {CResourceDescription ("bmp00105.png"), CResourceDescription (105)})
	{
		auto bitmap = owned (new CBitmap (desc));
		ASSERT_TRUE (bitmap->isLoaded ());
		EXPECT_EQ (bitmap->getWidth (), 10);
		EXPECT_EQ (bitmap->getHeight (), 20);
		cairo_surface_t* s = render (20, 20, [&] (CDrawContext* c, const CRect&) {
			c->drawBitmap (bitmap, CRect (5, 5, 15, 15), CPoint (0, 10), 0.5f);
		});
		auto p = pixelAt (s, 10, 10);
		EXPECT_EQ (p.b, 255);
		EXPECT_EQ (p.r, 0);
		EXPECT_NEAR (p.a, 128, 1);
		EXPECT_EQ (pixelAt (s, 3, 3).a, 0);  // outside the destination
		EXPECT_EQ (pixelAt (s, 16, 16).a, 0);
		cairo_surface_destroy (s);
	}
	EXPECT_FALSE (owned (new CBitmap (CResourceDescription ("missing.png")))->isLoaded ());
	setResourceFolder ("");
}

TEST (Drawing, TextIsDrawnInsideItsRectangleWithTheFontColour)
{
	cairo_surface_t* s = render (200, 40, [] (CDrawContext* c, const CRect&) {
		c->setFont (kNormalFontVeryBig);
		c->setFontColor (kGreenCColor);
		c->drawString ("Preset to Clipboard", CRect (10, 5, 150, 35), kLeftText);
	});
	int ink = 0, outside = 0;
	for (int y = 0; y < 40; ++y)
		for (int x = 0; x < 200; ++x)
		{
			auto p = pixelAt (s, x, y);
			if (p.a == 0)
				continue;
			bool inside = x >= 10 && x < 150 && y >= 5 && y < 35;
			if (inside)
			{
				++ink;
				if (p.a == 255)
				{
					EXPECT_EQ (p.g, 255);
				}
			}
			else
			{
				++outside;
			}
		}
	EXPECT_GT (ink, 200);
	EXPECT_EQ (outside, 0);
	cairo_surface_destroy (s);
}

// The columns of a 400 x 40 image that hold ink, at the zoom, for a text of the size.
int inkWidth (CCoord fontSize, double zoom)
{
	CFontDesc font ("DejaVu Sans", fontSize);
	cairo_surface_t* s = render (
	    400, 40,
	    [&] (CDrawContext* c, const CRect&) {
		    c->setFont (&font);
		    c->setFontColor (kBlackCColor);
		    c->drawString ("MINIMUM TEXT SIZE", CRect (0, 0, 400, 40), kLeftText);
	    },
	    zoom);
	int first = -1, last = -1;
	for (int x = 0; x < cairo_image_surface_get_width (s); ++x)
		for (int y = 0; y < cairo_image_surface_get_height (s); ++y)
			if (pixelAt (s, x, y).a > 0)
			{
				if (first < 0)
					first = x;
				last = x;
			}
	cairo_surface_destroy (s);
	return last - first;
}

TEST (Drawing, TextBelowSevenPixelsIsDrawnAtSevenPixels)
{
	// At half size a 10 and a 12 unit font would come out at 5 and 6 pixels: both are drawn at 7,
	// like a 14 unit font; at full size nothing changes, and larger text is never touched.
	const int seven = inkWidth (14, 0.5);
	EXPECT_EQ (inkWidth (10, 0.5), seven);
	EXPECT_EQ (inkWidth (12, 0.5), seven);
	EXPECT_GT (inkWidth (18, 0.5), seven);
	EXPECT_LT (inkWidth (10, 1.), inkWidth (14, 1.));
	EXPECT_NEAR (inkWidth (14, 1.), 2 * seven, 4);
}

TEST (Drawing, InvalidUtf8TextDoesNotStopLaterDrawing)
{
	cairo_surface_t* s = render (100, 40, [] (CDrawContext* c, const CRect&) {
		c->setFontColor (kWhiteCColor);
		c->drawString ("bad \xff\xfe \xc3", CRect (0, 0, 100, 20));
		c->setFillColor (kRedCColor);
		c->drawRect (CRect (0, 30, 100, 40), kDrawFilled);
	});
	EXPECT_EQ (pixelAt (s, 50, 35).r, 255);
	int ink = 0;
	for (int x = 0; x < 100; ++x)
		for (int y = 0; y < 20; ++y)
			ink += pixelAt (s, x, y).a > 0;
	EXPECT_GT (ink, 20);
	cairo_surface_destroy (s);
}

TEST (Drawing, StringWidthGrowsWithFontSize)
{
	double small = 0, big = 0;
	cairo_surface_t* s = render (10, 10, [&] (CDrawContext* c, const CRect&) {
		c->setFont (kNormalFontSmall);
		small = c->getStringWidth ("Hello");
		c->setFont (kNormalFontVeryBig);
		big = c->getStringWidth ("Hello");
	});
	cairo_surface_destroy (s);
	EXPECT_GT (small, 10);
	EXPECT_NEAR (big / small, 18. / 11., 0.15);
}

TEST (Drawing, RenderToPNGWritesAFileOfTheZoomedSize)
{
	k39test::TempDir dir;
	auto* view = new k39test::LambdaView (CRect (0, 0, 30, 20), [] (CDrawContext* c, const CRect& r) {
		c->setFillColor (kRedCColor);
		c->drawRect (r, kDrawFilled);
	});
	ASSERT_TRUE (renderViewToPNG (view, dir.file ("out.png"), 1.5));
	view->forget ();
	cairo_surface_t* s = cairo_image_surface_create_from_png (dir.file ("out.png").c_str ());
	ASSERT_EQ (cairo_surface_status (s), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ (cairo_image_surface_get_width (s), 45);
	EXPECT_EQ (cairo_image_surface_get_height (s), 30);
	EXPECT_EQ (pixelAt (s, 44, 29).r, 255);
	cairo_surface_destroy (s);
	EXPECT_FALSE (renderViewToPNG (nullptr, dir.file ("none.png")));
}

// The portable pixel buffer holds the same pixels as the cairo image, in the same order.
TEST (Drawing, RenderToPixelsGivesTheImagesPixels)
{
	auto* view = new k39test::LambdaView (CRect (0, 0, 13, 7), [] (CDrawContext* c, const CRect& r) {
		c->setDrawMode (kAntiAliasing);
		c->setFillColor (CColor (200, 40, 10, 128));
		c->drawEllipse (r, kDrawFilled);
		c->setFrameColor (kBlueCColor);
		c->drawLine (r.getTopLeft (), r.getBottomRight ());
	});
	int width = 0, height = 0;
	std::vector<uint32_t> pixels;
	ASSERT_TRUE (renderViewToPixels (view, width, height, pixels, 1.5));
	cairo_surface_t* s = renderViewToSurface (view, 1.5);
	view->forget ();
	ASSERT_NE (s, nullptr);
	ASSERT_EQ (width, cairo_image_surface_get_width (s));
	ASSERT_EQ (height, cairo_image_surface_get_height (s));
	ASSERT_EQ (pixels.size (), static_cast<size_t> (width * height));
	const unsigned char* data = cairo_image_surface_get_data (s);
	const int stride = cairo_image_surface_get_stride (s);
	int differing = 0, drawn = 0;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const uint32_t expected = *reinterpret_cast<const uint32_t*> (data + y * stride + x * 4);
			differing += pixels[static_cast<size_t> (y * width + x)] != expected;
			drawn += expected != 0;
		}
	EXPECT_EQ (differing, 0);
	EXPECT_GT (drawn, width * height / 2);
	cairo_surface_destroy (s);
	EXPECT_FALSE (renderViewToPixels (nullptr, width, height, pixels));
}

}  // namespace
