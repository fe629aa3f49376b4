#pragma once
// One view that draws a bit of everything the editor draws (gradient panels, knob arcs and
// coronas, the ratio strip's buttons, transforms, clipping, an alpha bitmap, text), to render on
// each platform and compare.
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cgradient.h"
#include "vstgui/lib/cgraphicspath.h"
#include "vstgui/lib/cview.h"

#include <functional>
#include <string>

namespace k39test {

// The scene's text, each string in its rectangle: compared by where it lands, not by pixels.
struct SceneText
{
	const char* text;
	VSTGUI::CRect rect;
	VSTGUI::CHoriTxtAlign align;
};
inline const std::vector<SceneText>& sceneTexts ()
{
	static const std::vector<SceneText> texts = {
	    {"Autogain", VSTGUI::CRect (10, 150, 110, 170), VSTGUI::kLeftText},
	    {"4:1", VSTGUI::CRect (120, 150, 160, 170), VSTGUI::kCenterText},
	    {"-12.5 dB", VSTGUI::CRect (170, 150, 250, 170), VSTGUI::kRightText},
	};
	return texts;
}

class SceneView : public VSTGUI::CView
{
public:
	// bitmap: a picture of two stacked 10 x 10 squares, drawn with alpha; text on or off.
	SceneView (VSTGUI::CBitmap* bitmap, bool withText)
	    : CView (VSTGUI::CRect (0, 0, 260, 180))
	    , picture (bitmap)
	    , text (withText)
	{}
	void draw (VSTGUI::CDrawContext* c) override
	{
		using namespace VSTGUI;
		c->setDrawMode (kAntiAliasing);
		// Panel: rounded rectangle with a vertical linear gradient and an outline.
		CGraphicsPath* panel = c->createGraphicsPath ();
		panel->addRoundRect (CRect (4, 4, 256, 60), 8);
		CGradient* vertical = CGradient::create (0, 1, CColor (90, 90, 96, 255), CColor (40, 40, 44, 255));
		c->fillLinearGradient (panel, *vertical, CPoint (0, 4), CPoint (0, 60), false, nullptr);
		c->setFrameColor (CColor (200, 200, 200, 255));
		c->setLineWidth (1.5);
		c->drawGraphicsPath (panel, CDrawContext::kPathStroked, nullptr);
		// Knob: radial gradient disc, corona arc, handle line.
		CGraphicsPath* disc = c->createGraphicsPath ();
		disc->addEllipse (CRect (14, 70, 74, 130));
		CGradient* radial = CGradient::create (0, 1, CColor (230, 230, 230, 255), CColor (60, 60, 70, 255));
		c->fillRadialGradient (disc, *radial, CPoint (44, 100), 30, CPoint (-10, -10), false, nullptr);
		c->setFrameColor (CColor (255, 140, 0, 255));
		c->setLineWidth (4);
		c->setLineStyle (CLineStyle{CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, {}});
		c->drawArc (CRect (8, 64, 80, 136), 135, 300, kDrawStroked);
		c->setLineStyle (kLineSolid);
		c->setLineWidth (2);
		c->setFrameColor (kBlackCColor);
		c->drawLine (CPoint (44, 100), CPoint (30, 80));
		// Fill rules: a ring by even-odd, a filled square by non-zero, under a transform.
		CGraphicsPath* ring = c->createGraphicsPath ();
		ring->addEllipse (CRect (0, 0, 40, 40));
		ring->addEllipse (CRect (10, 10, 30, 30));
		c->setFillColor (CColor (40, 160, 220, 200));
		CGraphicsTransform moveRight = CGraphicsTransform ().translate (90, 80);
		c->drawGraphicsPath (ring, CDrawContext::kPathFilledEvenOdd, &moveRight);
		CGraphicsTransform scaled = CGraphicsTransform ().scale (0.5, 0.5).translate (140, 80);
		c->drawGraphicsPath (ring, CDrawContext::kPathFilled, &scaled);
		// The ratio strip: buttons, one lit, clipped to the strip.
		c->saveGlobalState ();
		c->setClipRect (CRect (170, 70, 250, 100));
		for (int i = 0; i < 5; ++i)
		{
			const CRect button (165 + i * 18, 72, 181 + i * 18, 98);
			c->setFillColor (i == 2 ? CColor (255, 170, 0, 255) : CColor (70, 70, 76, 255));
			c->drawRect (button, kDrawFilled);
			c->setFrameColor (CColor (20, 20, 20, 255));
			c->setLineWidth (1);
			c->drawRect (button, kDrawStroked);
		}
		c->restoreGlobalState ();
		c->resetClipRect ();
		// A dashed polygon and a translucent ellipse.
		c->setLineStyle (kLineOnOffDash);
		c->setLineWidth (2);
		c->setFrameColor (CColor (220, 60, 60, 255));
		c->drawPolygon ({CPoint (180, 110), CPoint (250, 110), CPoint (215, 140)}, kDrawStroked);
		c->setLineStyle (kLineSolid);
		c->setFillColor (CColor (60, 220, 60, 120));
		c->drawEllipse (CRect (150, 110, 200, 145), kDrawFilled);
		// The bitmap at half opacity, its lower square only.
		if (picture)
			c->drawBitmap (picture, CRect (120, 120, 130, 130), CPoint (0, 10), 0.5f);
		if (text)
		{
			c->setFontColor (CColor (240, 240, 240, 255));
			c->setFont (kNormalFontSmall);
			for (const auto& t : sceneTexts ())
				c->drawString (t.text, t.rect, t.align);
		}
		vertical->forget ();
		radial->forget ();
		panel->forget ();
		disc->forget ();
		ring->forget ();
		setDirty (false);
	}

private:
	VSTGUI::CBitmap* picture;
	bool text;
};

}  // namespace k39test
