#include "cdrawcontext.h"
#include "cbitmap.h"
#include "cgradient.h"
#include "cgraphicspath.h"
#include "platform/igraphicsdevice.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace VSTGUI {

using Platform::DevicePath;

const CLineStyle kLineSolid{};
const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, {1., 1.}};

namespace {
constexpr double kPi = 3.14159265358979323846;
// Cubic Bézier approximation of an elliptical arc; angles in radians.
template <typename Emit>
void arcSegments (const CRect& r, double a0, double a1, Emit&& emit)
{
	CPoint c = r.getCenter ();
	double rx = r.getWidth () / 2., ry = r.getHeight () / 2.;
	double sweep = a1 - a0;
	int n = std::max (1, static_cast<int> (std::ceil (std::fabs (sweep) / (kPi / 2.) - 1e-9)));
	double step = sweep / n;
	double k = 4. / 3. * std::tan (step / 4.);
	for (int i = 0; i < n; ++i)
	{
		double s = a0 + step * i, e = s + step;
		CPoint p0 (c.x + rx * std::cos (s), c.y + ry * std::sin (s));
		CPoint p3 (c.x + rx * std::cos (e), c.y + ry * std::sin (e));
		CPoint p1 (p0.x - k * rx * std::sin (s), p0.y + k * ry * std::cos (s));
		CPoint p2 (p3.x + k * rx * std::sin (e), p3.y - k * ry * std::cos (e));
		emit (i == 0, p0, p1, p2, p3);
	}
}

// The path's elements as lines and curves, each point through the extra transform.
DevicePath devicePathOf (const CGraphicsPath& path, const CGraphicsTransform* extra)
{
	auto T = [extra] (CPoint p) {
		if (extra)
			extra->transform (p);
		return p;
	};
	DevicePath out;
	bool open = false;
	for (const auto& e : path.getElements ())
	{
		switch (e.type)
		{
			case CGraphicsPath::Element::kBeginSubpath:
				out.moveTo (T (e.p1));
				open = true;
				break;
			case CGraphicsPath::Element::kLine:
			{
				CPoint p = T (e.p1);
				if (open)
					out.lineTo (p);
				else
					out.moveTo (p);
				open = true;
				break;
			}
			case CGraphicsPath::Element::kBezierCurve:
			{
				CPoint a = T (e.p1), b = T (e.p2), c = T (e.p3);
				if (!open)
					out.moveTo (a);
				out.curveTo (a, b, c);
				open = true;
				break;
			}
			case CGraphicsPath::Element::kEllipse:
				arcSegments (e.rect, 0, 2 * kPi, [&] (bool first, CPoint p0, CPoint p1, CPoint p2, CPoint p3) {
					if (first)
						out.moveTo (T (p0));
					out.curveTo (T (p1), T (p2), T (p3));
				});
				out.close ();
				open = false;
				break;
			case CGraphicsPath::Element::kRect:
			{
				CPoint p[4] = {T (e.rect.getTopLeft ()), T (e.rect.getTopRight ()), T (e.rect.getBottomRight ()),
				               T (e.rect.getBottomLeft ())};
				out.moveTo (p[0]);
				for (int i = 1; i < 4; ++i)
					out.lineTo (p[i]);
				out.close ();
				open = false;
				break;
			}
			case CGraphicsPath::Element::kArc:
			{
				double a0 = e.startAngle * kPi / 180., a1 = e.endAngle * kPi / 180.;
				if (e.clockwise)
				{
					while (a1 < a0)
						a1 += 2 * kPi;
				}
				else
				{
					while (a1 > a0)
						a1 -= 2 * kPi;
				}
				arcSegments (e.rect, a0, a1, [&] (bool first, CPoint p0, CPoint p1, CPoint p2, CPoint p3) {
					if (first)
					{
						if (open)
							out.lineTo (T (p0));
						else
							out.moveTo (T (p0));
					}
					out.curveTo (T (p1), T (p2), T (p3));
				});
				open = true;
				break;
			}
			case CGraphicsPath::Element::kCloseSubpath:
				out.close ();
				open = false;
				break;
		}
	}
	return out;
}

DevicePath rectPath (const CRect& rect)
{
	DevicePath path;
	path.rect (rect.getTopLeft (), CPoint (rect.getWidth (), rect.getHeight ()));
	return path;
}

// Graphics libraries refuse text that is not UTF-8, some stop drawing on their context
// altogether then: invalid bytes are shown as U+FFFD instead.
std::string validUtf8 (const char* text)
{
	std::string out;
	const auto* p = reinterpret_cast<const unsigned char*> (text);
	while (*p)
	{
		unsigned c = *p;
		int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
		bool ok = n >= 0;
		uint32 cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
		for (int i = 1; ok && i <= n; ++i)
		{
			if ((p[i] & 0xC0) != 0x80)
				ok = false;
			else
				cp = (cp << 6) | (p[i] & 0x3F);
		}
		if (ok && n > 0)
		{
			static const uint32 minimum[] = {0, 0x80, 0x800, 0x10000};
			if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
				ok = false;
		}
		if (ok)
		{
			out.append (reinterpret_cast<const char*> (p), static_cast<size_t> (n + 1));
			p += n + 1;
		}
		else
		{
			out += "\xEF\xBF\xBD";
			++p;
		}
	}
	return out;
}
}  // namespace

CDrawContext::CDrawContext (Platform::IGraphicsDevice& d, const CRect& rect, double scale)
    : device (d)
    , surfaceRect (rect)
    , scaleFactor (scale > 0 ? scale : 1.)
{
	state.clip = surfaceRect;
	state.font = *kNormalFont;
	transforms.emplace_back ();
}

CDrawContext::~CDrawContext () = default;

void CDrawContext::setDrawMode (CDrawMode mode) { state.drawMode = mode; }

void CDrawContext::setFont (const CFontDesc* font, const CCoord& size, const int32& style)
{
	if (!font)
		return;
	state.font = *font;
	if (size > 0)
		state.font.setSize (size);
	if (style >= 0)
		state.font.setStyle (style);
}

void CDrawContext::saveGlobalState () { stateStack.push_back (state); }

void CDrawContext::restoreGlobalState ()
{
	if (stateStack.empty ())
		return;
	state = stateStack.back ();
	stateStack.pop_back ();
}

void CDrawContext::pushTransform (const CGraphicsTransform& t) { transforms.push_back (transforms.back () * t); }

void CDrawContext::popTransform ()
{
	if (transforms.size () > 1)
		transforms.pop_back ();
}

void CDrawContext::setClipRect (const CRect& clip)
{
	CRect r = clip;
	transforms.back ().transform (r);
	state.clip = r;
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	// Transforms of views are translations and scales: invert them on the corners.
	const auto& t = transforms.back ();
	clip = state.clip;
	double sx = t.m11 != 0 ? t.m11 : 1., sy = t.m22 != 0 ? t.m22 : 1.;
	clip = CRect ((clip.left - t.dx) / sx, (clip.top - t.dy) / sy, (clip.right - t.dx) / sx, (clip.bottom - t.dy) / sy);
	return clip.normalize ();
}

void CDrawContext::resetClipRect () { state.clip = surfaceRect; }

Platform::DeviceState CDrawContext::deviceState () const
{
	Platform::DeviceState s;
	s.scale = scaleFactor;
	s.clip = state.clip;
	s.transform = transforms.back ();
	s.antialias = state.drawMode.modeIgnoringIntegralMode () == kAntiAliasing;
	return s;
}

CFontDesc CDrawContext::drawnFont () const
{
	// Text is never drawn smaller than kMinimumTextPixels device pixels, so that a scaled-down
	// window stays readable: a size that the current scale would take below it is raised to it.
	CFontDesc font = state.font;
	const CGraphicsTransform& t = transforms.back ();
	const double pixelsPerUnit = scaleFactor * std::sqrt (std::abs (t.m11 * t.m22 - t.m12 * t.m21));
	const double size = font.getSize () > 0 ? font.getSize () : 12;
	if (pixelsPerUnit > 0 && size * pixelsPerUnit < kMinimumTextPixels)
		font.setSize (kMinimumTextPixels / pixelsPerUnit);
	return font;
}

Platform::DeviceColor CDrawContext::deviceColor (const CColor& c) const
{
	return {c.normRed (), c.normGreen (), c.normBlue (), c.normAlpha () * state.globalAlpha};
}

void CDrawContext::strokeDevicePath (const DevicePath& path)
{
	Platform::StrokeStyle style;
	style.width = state.lineWidth;
	style.cap = static_cast<Platform::StrokeStyle::Cap> (state.lineStyle.cap);
	style.join = static_cast<Platform::StrokeStyle::Join> (state.lineStyle.join);
	for (double v : state.lineStyle.dashLengths)
		style.dashes.push_back (v * state.lineWidth);
	device.strokePath (path, deviceState (), style, deviceColor (state.frameColor));
}

CGraphicsPath* CDrawContext::createGraphicsPath () { return new CGraphicsPath (); }

void CDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* t)
{
	if (!path)
		return;
	const DevicePath devicePath = devicePathOf (*path, t);
	if (mode == kPathStroked)
		strokeDevicePath (devicePath);
	else
		device.fillPath (devicePath, deviceState (),
		                 mode == kPathFilledEvenOdd ? Platform::FillRule::kEvenOdd : Platform::FillRule::kNonZero,
		                 deviceColor (state.fillColor));
}

void CDrawContext::fillGradient (CGraphicsPath* path, const CGradient& gradient, bool evenOdd, CGraphicsTransform* t,
                                 bool linear, const CPoint& p1, const CPoint& p2, CCoord radius)
{
	if (!path)
		return;
	CPoint a = p1, b = p2;
	if (t)
	{
		t->transform (a);
		t->transform (b);
	}
	Platform::DeviceGradient g;
	if (linear)
	{
		g.kind = Platform::DeviceGradient::Kind::kLinear;
		g.start = a;
		g.end = b;
	}
	else
	{
		g.kind = Platform::DeviceGradient::Kind::kRadial;
		g.center = a;
		g.origin = b;
		g.radius = radius;
	}
	const float alpha = state.globalAlpha;
	for (const auto& stop : gradient.getColorStops ())
	{
		const CColor& c = stop.second;
		g.stops.push_back ({stop.first, {c.normRed (), c.normGreen (), c.normBlue (), c.normAlpha () * alpha}});
	}
	device.fillPathWithGradient (devicePathOf (*path, t), deviceState (),
	                             evenOdd ? Platform::FillRule::kEvenOdd : Platform::FillRule::kNonZero, g);
}

void CDrawContext::fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                       const CPoint& endPoint, bool evenOdd, CGraphicsTransform* t)
{
	fillGradient (path, gradient, evenOdd, t, true, startPoint, endPoint, 0);
}

void CDrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                       CCoord radius, const CPoint& originOffset, bool evenOdd, CGraphicsTransform* t)
{
	fillGradient (path, gradient, evenOdd, t, false, center, center + originOffset, radius);
}

void CDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	DevicePath path;
	path.moveTo (start);
	path.lineTo (end);
	strokeDevicePath (path);
}

void CDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	if (drawStyle != kDrawStroked)
		device.fillPath (rectPath (rect), deviceState (), Platform::FillRule::kNonZero, deviceColor (state.fillColor));
	if (drawStyle != kDrawFilled)
	{
		// The stroke lies inside the rectangle.
		double h = state.lineWidth / 2.;
		DevicePath path;
		path.rect (CPoint (rect.left + h, rect.top + h), CPoint (rect.getWidth () - 2 * h, rect.getHeight () - 2 * h));
		strokeDevicePath (path);
	}
}

void CDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	CGraphicsPath path;
	path.addEllipse (rect);
	if (drawStyle != kDrawStroked)
		drawGraphicsPath (&path, kPathFilled);
	if (drawStyle != kDrawFilled)
		drawGraphicsPath (&path, kPathStroked);
}

void CDrawContext::drawArc (const CRect& rect, const float startAngle, const float endAngle, const CDrawStyle drawStyle)
{
	CGraphicsPath path;
	if (drawStyle != kDrawStroked)
	{
		path.beginSubpath (rect.getCenter ());
		path.addArc (rect, startAngle, endAngle, true);
		path.closeSubpath ();
		drawGraphicsPath (&path, kPathFilled);
	}
	if (drawStyle != kDrawFilled)
	{
		CGraphicsPath arc;
		arc.addArc (rect, startAngle, endAngle, true);
		drawGraphicsPath (&arc, kPathStroked);
	}
}

void CDrawContext::drawPolygon (const std::vector<CPoint>& points, const CDrawStyle drawStyle)
{
	if (points.size () < 2)
		return;
	CGraphicsPath path;
	path.beginSubpath (points[0]);
	for (size_t i = 1; i < points.size (); ++i)
		path.addLine (points[i]);
	if (drawStyle != kDrawStroked)
	{
		path.closeSubpath ();
		drawGraphicsPath (&path, kPathFilled);
	}
	if (drawStyle != kDrawFilled)
		drawGraphicsPath (&path, kPathStroked);
}

void CDrawContext::drawPoint (const CPoint& point, const CColor& color)
{
	DevicePath path;
	path.rect (point, CPoint (1, 1));
	device.fillPath (path, deviceState (), Platform::FillRule::kNonZero, deviceColor (color));
}

void CDrawContext::clearRect (const CRect& rect) { device.clearPath (rectPath (rect), deviceState ()); }

void CDrawContext::drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!bitmap || !bitmap->getPlatformBitmap () || alpha <= 0.f)
		return;
	device.drawBitmap (*bitmap->getPlatformBitmap (), deviceState (), dest,
	                   CPoint (dest.left - offset.x, dest.top - offset.y), std::min (1.f, alpha) * state.globalAlpha);
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign, bool antialias)
{
	if (!string || !*string)
		return;
	const Platform::DeviceState s = deviceState ();
	const CFontDesc font = drawnFont ();
	const Platform::FontMetrics metrics = device.fontMetrics (font, antialias, s);
	const std::string text = validUtf8 (string);
	const double advance = device.textAdvance (text, font, antialias, s);
	double x = rect.left;
	if (hAlign == kCenterText)
		x = rect.left + (rect.getWidth () - advance) / 2.;
	else if (hAlign == kRightText)
		x = rect.right - advance;
	double y = rect.top + rect.getHeight () / 2. + (metrics.ascent - metrics.descent) / 2.;
	device.drawText (text, CPoint (x, y), font, antialias, deviceColor (state.fontColor), s, &rect);
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& baseline, bool antialias)
{
	if (!string || !*string)
		return;
	device.drawText (validUtf8 (string), baseline, drawnFont (), antialias, deviceColor (state.fontColor),
	                 deviceState (), nullptr);
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string || !*string)
		return 0;
	return device.textAdvance (validUtf8 (string), drawnFont (), true, deviceState ());
}

}  // namespace VSTGUI
