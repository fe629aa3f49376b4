#include "cdrawcontext.h"
#include "cbitmap.h"
#include "cgradient.h"
#include "cgraphicspath.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace VSTGUI {

namespace {

// Font faces resolved through fontconfig, one per family and style, kept for the process.
cairo_font_face_t* fontFaceFor (const std::string& family, int32 style)
{
	static std::map<std::string, cairo_font_face_t*> cache;
	std::string key = family + '\n' + std::to_string (style & (kBoldFace | kItalicFace));
	auto it = cache.find (key);
	if (it != cache.end ())
		return it->second;
	cairo_font_face_t* face = nullptr;
	if (FcPattern* pattern = FcPatternCreate ())
	{
		FcPatternAddString (pattern, FC_FAMILY,
		                    reinterpret_cast<const FcChar8*> (family.empty () ? "sans-serif" : family.c_str ()));
		FcPatternAddInteger (pattern, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
		FcPatternAddInteger (pattern, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
		FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
		FcDefaultSubstitute (pattern);
		FcResult result = FcResultNoMatch;
		if (FcPattern* match = FcFontMatch (nullptr, pattern, &result))
		{
			face = cairo_ft_font_face_create_for_pattern (match);
			FcPatternDestroy (match);
		}
		FcPatternDestroy (pattern);
	}
	if (face && cairo_font_face_status (face) != CAIRO_STATUS_SUCCESS)
	{
		cairo_font_face_destroy (face);
		face = nullptr;
	}
	cache[key] = face;  // a null entry falls back to cairo's own selection
	return face;
}
}  // namespace

const CLineStyle kLineSolid{};
const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, {1., 1.}};

namespace {
cairo_matrix_t toCairo (const CGraphicsTransform& t)
{
	cairo_matrix_t m;
	cairo_matrix_init (&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	return m;
}

struct Saved
{
	explicit Saved (cairo_t* c)
	    : cr (c)
	{
		cairo_save (cr);
	}
	~Saved () { cairo_restore (cr); }
	Saved (const Saved&) = delete;
	Saved& operator= (const Saved&) = delete;
	cairo_t* cr;
};

// Cubic Bézier approximation of an elliptical arc; angles in radians.
template <typename Emit>
void arcSegments (const CRect& r, double a0, double a1, Emit&& emit)
{
	CPoint c = r.getCenter ();
	double rx = r.getWidth () / 2., ry = r.getHeight () / 2.;
	double sweep = a1 - a0;
	int n = std::max (1, static_cast<int> (std::ceil (std::fabs (sweep) / (M_PI / 2.) - 1e-9)));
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
}  // namespace

CDrawContext::CDrawContext (cairo_t* cairo, const CRect& rect, double scale)
    : cr (cairo)
    , surfaceRect (rect)
    , scaleFactor (scale > 0 ? scale : 1.)
{
	cairo_save (cr);
	cairo_matrix_t m;
	cairo_get_matrix (cr, &m);
	double v[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
	std::copy (v, v + 6, baseMatrix);
	state.clip = surfaceRect;
	state.font = *kNormalFont;
	transforms.emplace_back ();
}

CDrawContext::~CDrawContext () { cairo_restore (cr); }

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

void CDrawContext::applyClip ()
{
	cairo_matrix_t base;
	cairo_matrix_init (&base, baseMatrix[0], baseMatrix[1], baseMatrix[2], baseMatrix[3], baseMatrix[4], baseMatrix[5]);
	cairo_set_matrix (cr, &base);
	cairo_scale (cr, scaleFactor, scaleFactor);
	cairo_rectangle (cr, state.clip.left, state.clip.top, state.clip.getWidth (), state.clip.getHeight ());
	cairo_clip (cr);
}

void CDrawContext::applyDeviceTransform ()
{
	// The caller's own matrix (for example a window's device offset) stays underneath.
	applyClip ();
	cairo_matrix_t m = toCairo (transforms.back ());
	cairo_transform (cr, &m);
	cairo_set_antialias (cr, state.drawMode.modeIgnoringIntegralMode () == kAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT
	                                                                                     : CAIRO_ANTIALIAS_NONE);
}

void CDrawContext::setSourceColor (const CColor& c)
{
	cairo_set_source_rgba (cr, c.normRed (), c.normGreen (), c.normBlue (), c.normAlpha () * state.globalAlpha);
}

void CDrawContext::applyLineStyle ()
{
	cairo_set_line_width (cr, state.lineWidth);
	static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
	static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
	cairo_set_line_cap (cr, caps[state.lineStyle.cap]);
	cairo_set_line_join (cr, joins[state.lineStyle.join]);
	if (state.lineStyle.dashLengths.empty ())
	{
		cairo_set_dash (cr, nullptr, 0, 0);
	}
	else
	{
		std::vector<double> d;
		for (double v : state.lineStyle.dashLengths)
			d.push_back (v * state.lineWidth);
		cairo_set_dash (cr, d.data (), static_cast<int> (d.size ()), 0);
	}
}

void CDrawContext::applyPath (const CGraphicsPath& path, const CGraphicsTransform* extra)
{
	auto T = [extra] (CPoint p) {
		if (extra)
			extra->transform (p);
		return p;
	};
	cairo_new_path (cr);
	bool open = false;
	for (const auto& e : path.getElements ())
	{
		switch (e.type)
		{
			case CGraphicsPath::Element::kBeginSubpath:
			{
				CPoint p = T (e.p1);
				cairo_move_to (cr, p.x, p.y);
				open = true;
				break;
			}
			case CGraphicsPath::Element::kLine:
			{
				CPoint p = T (e.p1);
				if (open)
					cairo_line_to (cr, p.x, p.y);
				else
					cairo_move_to (cr, p.x, p.y);
				open = true;
				break;
			}
			case CGraphicsPath::Element::kBezierCurve:
			{
				CPoint a = T (e.p1), b = T (e.p2), c = T (e.p3);
				if (!open)
					cairo_move_to (cr, a.x, a.y);
				cairo_curve_to (cr, a.x, a.y, b.x, b.y, c.x, c.y);
				open = true;
				break;
			}
			case CGraphicsPath::Element::kEllipse:
				cairo_new_sub_path (cr);
				arcSegments (e.rect, 0, 2 * M_PI, [&] (bool first, CPoint p0, CPoint p1, CPoint p2, CPoint p3) {
					p0 = T (p0);
					p1 = T (p1);
					p2 = T (p2);
					p3 = T (p3);
					if (first)
						cairo_move_to (cr, p0.x, p0.y);
					cairo_curve_to (cr, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
				});
				cairo_close_path (cr);
				open = false;
				break;
			case CGraphicsPath::Element::kRect:
			{
				CPoint p[4] = {T (e.rect.getTopLeft ()), T (e.rect.getTopRight ()), T (e.rect.getBottomRight ()),
				               T (e.rect.getBottomLeft ())};
				cairo_new_sub_path (cr);
				cairo_move_to (cr, p[0].x, p[0].y);
				for (int i = 1; i < 4; ++i)
					cairo_line_to (cr, p[i].x, p[i].y);
				cairo_close_path (cr);
				open = false;
				break;
			}
			case CGraphicsPath::Element::kArc:
			{
				double a0 = e.startAngle * M_PI / 180., a1 = e.endAngle * M_PI / 180.;
				if (e.clockwise)
				{
					while (a1 < a0)
						a1 += 2 * M_PI;
				}
				else
				{
					while (a1 > a0)
						a1 -= 2 * M_PI;
				}
				arcSegments (e.rect, a0, a1, [&] (bool first, CPoint p0, CPoint p1, CPoint p2, CPoint p3) {
					p0 = T (p0);
					p1 = T (p1);
					p2 = T (p2);
					p3 = T (p3);
					if (first)
					{
						if (open)
							cairo_line_to (cr, p0.x, p0.y);
						else
							cairo_move_to (cr, p0.x, p0.y);
					}
					cairo_curve_to (cr, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
				});
				open = true;
				break;
			}
			case CGraphicsPath::Element::kCloseSubpath:
				cairo_close_path (cr);
				open = false;
				break;
		}
	}
}

CGraphicsPath* CDrawContext::createGraphicsPath () { return new CGraphicsPath (); }

void CDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* t)
{
	if (!path)
		return;
	Saved s (cr);
	applyDeviceTransform ();
	applyPath (*path, t);
	if (mode == kPathStroked)
	{
		applyLineStyle ();
		setSourceColor (state.frameColor);
		cairo_stroke (cr);
	}
	else
	{
		cairo_set_fill_rule (cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
		setSourceColor (state.fillColor);
		cairo_fill (cr);
	}
}

namespace {
void addStops (cairo_pattern_t* pattern, const CGradient& gradient, float alpha)
{
	for (const auto& stop : gradient.getColorStops ())
	{
		const CColor& c = stop.second;
		cairo_pattern_add_color_stop_rgba (pattern, stop.first, c.normRed (), c.normGreen (), c.normBlue (),
		                                   c.normAlpha () * alpha);
	}
}
}  // namespace

void CDrawContext::fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                       const CPoint& endPoint, bool evenOdd, CGraphicsTransform* t)
{
	if (!path)
		return;
	Saved s (cr);
	applyDeviceTransform ();
	applyPath (*path, t);
	CPoint a = startPoint, b = endPoint;
	if (t)
	{
		t->transform (a);
		t->transform (b);
	}
	cairo_pattern_t* pattern = cairo_pattern_create_linear (a.x, a.y, b.x, b.y);
	addStops (pattern, gradient, state.globalAlpha);
	cairo_set_source (cr, pattern);
	cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	cairo_fill (cr);
	cairo_pattern_destroy (pattern);
}

void CDrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                       CCoord radius, const CPoint& originOffset, bool evenOdd, CGraphicsTransform* t)
{
	if (!path)
		return;
	Saved s (cr);
	applyDeviceTransform ();
	applyPath (*path, t);
	CPoint c = center, o = center + originOffset;
	if (t)
	{
		t->transform (c);
		t->transform (o);
	}
	cairo_pattern_t* pattern = cairo_pattern_create_radial (o.x, o.y, 0, c.x, c.y, radius);
	addStops (pattern, gradient, state.globalAlpha);
	cairo_set_source (cr, pattern);
	cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	cairo_fill (cr);
	cairo_pattern_destroy (pattern);
}

void CDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	Saved s (cr);
	applyDeviceTransform ();
	applyLineStyle ();
	setSourceColor (state.frameColor);
	cairo_move_to (cr, start.x, start.y);
	cairo_line_to (cr, end.x, end.y);
	cairo_stroke (cr);
}

void CDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	Saved s (cr);
	applyDeviceTransform ();
	if (drawStyle != kDrawStroked)
	{
		cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
		setSourceColor (state.fillColor);
		cairo_fill (cr);
	}
	if (drawStyle != kDrawFilled)
	{
		// The stroke lies inside the rectangle.
		double h = state.lineWidth / 2.;
		cairo_rectangle (cr, rect.left + h, rect.top + h, rect.getWidth () - 2 * h, rect.getHeight () - 2 * h);
		applyLineStyle ();
		setSourceColor (state.frameColor);
		cairo_stroke (cr);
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
	Saved s (cr);
	applyDeviceTransform ();
	cairo_rectangle (cr, point.x, point.y, 1, 1);
	setSourceColor (color);
	cairo_fill (cr);
}

void CDrawContext::clearRect (const CRect& rect)
{
	Saved s (cr);
	applyDeviceTransform ();
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
	cairo_fill (cr);
}

void CDrawContext::drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!bitmap || !bitmap->getSurface () || alpha <= 0.f)
		return;
	Saved s (cr);
	applyDeviceTransform ();
	cairo_rectangle (cr, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	cairo_clip (cr);
	cairo_set_source_surface (cr, bitmap->getSurface (), dest.left - offset.x, dest.top - offset.y);
	cairo_paint_with_alpha (cr, std::min (1.f, alpha) * state.globalAlpha);
}

namespace {
// cairo refuses text that is not UTF-8 and then stops drawing on the context altogether:
// invalid bytes are shown as U+FFFD instead.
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

void selectFont (cairo_t* cr, const CFontDesc& font, bool antialias)
{
	if (cairo_font_face_t* face = fontFaceFor (font.getName ().getString (), font.getStyle ()))
		cairo_set_font_face (cr, face);
	else
		cairo_select_font_face (cr, "sans-serif",
		                        (font.getStyle () & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
		                        (font.getStyle () & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	// Text is never drawn smaller than kMinimumTextPixels device pixels, so that a scaled-down
	// window stays readable: a size that the current scale would take below it is raised to it.
	double size = font.getSize () > 0 ? font.getSize () : 12;
	double dx = 0, dy = 1;
	cairo_user_to_device_distance (cr, &dx, &dy);
	const double pixelsPerUnit = std::hypot (dx, dy);
	if (pixelsPerUnit > 0 && size * pixelsPerUnit < kMinimumTextPixels)
		size = kMinimumTextPixels / pixelsPerUnit;
	cairo_set_font_size (cr, size);
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);
}
}  // namespace

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign, bool antialias)
{
	if (!string || !*string)
		return;
	Saved s (cr);
	applyDeviceTransform ();
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_clip (cr);
	selectFont (cr, state.font, antialias);
	cairo_font_extents_t fe;
	cairo_font_extents (cr, &fe);
	std::string text = validUtf8 (string);
	cairo_text_extents_t te;
	cairo_text_extents (cr, text.c_str (), &te);
	double x = rect.left;
	if (hAlign == kCenterText)
		x = rect.left + (rect.getWidth () - te.x_advance) / 2.;
	else if (hAlign == kRightText)
		x = rect.right - te.x_advance;
	double y = rect.top + rect.getHeight () / 2. + (fe.ascent - fe.descent) / 2.;
	setSourceColor (state.fontColor);
	cairo_move_to (cr, x, y);
	cairo_show_text (cr, text.c_str ());
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& baseline, bool antialias)
{
	if (!string || !*string)
		return;
	Saved s (cr);
	applyDeviceTransform ();
	selectFont (cr, state.font, antialias);
	setSourceColor (state.fontColor);
	cairo_move_to (cr, baseline.x, baseline.y);
	cairo_show_text (cr, validUtf8 (string).c_str ());
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string || !*string)
		return 0;
	Saved s (cr);
	applyDeviceTransform ();
	selectFont (cr, state.font, true);
	cairo_text_extents_t te;
	cairo_text_extents (cr, validUtf8 (string).c_str (), &te);
	return te.x_advance;
}

}  // namespace VSTGUI
