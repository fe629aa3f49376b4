#include "cparamdisplay.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "../cgraphicspath.h"

#include <cstdio>

namespace VSTGUI {

CParamDisplay::CParamDisplay (const CRect& s, CBitmap* bg, const int32 st)
    : CControl (s, nullptr, -1, bg)
    , fontID (kNormalFont)
    , style (st)
{}

CParamDisplay::~CParamDisplay () = default;

void CParamDisplay::setFont (CFontRef font)
{
	if (font)
		fontID = font;
	setDirty ();
}

void CParamDisplay::drawBack (CDrawContext* context)
{
	if (background)
	{
		context->drawBitmap (background, size, CPoint (0, 0), alphaValue);
		return;
	}
	context->setDrawMode (kAntiAliasing);
	CRect r = size;
	bool frame = !(style & (kNoFrame | k3DIn | k3DOut)) && frameWidth > 0 && frameColor.alpha > 0;
	if (style & kRoundRectStyle)
	{
		r.inset (frameWidth / 2., frameWidth / 2.);
		CGraphicsPath path;
		path.addRoundRect (r, roundRectRadius);
		if (!transparent && backColor.alpha > 0)
		{
			context->setFillColor (backColor);
			context->drawGraphicsPath (&path, CDrawContext::kPathFilled);
		}
		if (frame)
		{
			context->setLineWidth (frameWidth);
			context->setFrameColor (frameColor);
			context->drawGraphicsPath (&path, CDrawContext::kPathStroked);
		}
		return;
	}
	if (!transparent && backColor.alpha > 0)
	{
		context->setDrawMode (kAliasing);
		context->setFillColor (backColor);
		context->drawRect (r, kDrawFilled);
	}
	if (frame)
	{
		context->setDrawMode (kAliasing);
		context->setLineWidth (frameWidth);
		context->setFrameColor (frameColor);
		context->drawRect (r, kDrawStroked);
	}
	if (style & (k3DIn | k3DOut))
	{
		context->setDrawMode (kAliasing);
		context->setLineWidth (1);
		CColor light = kWhiteCColor, dark = shadowColor;
		if (style & k3DIn)
			std::swap (light, dark);
		context->setFrameColor (light);
		context->drawLine (CPoint (r.left, r.bottom - 0.5), CPoint (r.left, r.top + 0.5));
		context->drawLine (CPoint (r.left, r.top + 0.5), CPoint (r.right, r.top + 0.5));
		context->setFrameColor (dark);
		context->drawLine (CPoint (r.right - 0.5, r.top), CPoint (r.right - 0.5, r.bottom));
		context->drawLine (CPoint (r.right, r.bottom - 0.5), CPoint (r.left, r.bottom - 0.5));
	}
}

void CParamDisplay::drawPlatformText (CDrawContext* context, UTF8StringPtr string)
{
	if (!string || !*string)
		return;
	CRect r = size;
	r.inset (textInset.x, textInset.y);
	context->setFont (fontID);
	if (style & kShadowText)
	{
		CRect shadow = r;
		shadow.offset (1, 1);
		context->setFontColor (shadowColor);
		context->drawString (string, shadow, horiTxtAlign, antialias);
	}
	context->setFontColor (fontColor);
	context->drawString (string, r, horiTxtAlign, antialias);
}

void CParamDisplay::draw (CDrawContext* context)
{
	if (style & kNoDrawStyle)
	{
		setDirty (false);
		return;
	}
	drawBack (context);
	if (!(style & kNoTextStyle))
	{
		std::string text;
		if (!valueToString || !valueToString (value, text, this))
		{
			char buffer[64];
			std::snprintf (buffer, sizeof (buffer), "%.*f", static_cast<int> (precision), static_cast<double> (value));
			text = buffer;
		}
		drawPlatformText (context, text.c_str ());
	}
	setDirty (false);
}

}  // namespace VSTGUI
