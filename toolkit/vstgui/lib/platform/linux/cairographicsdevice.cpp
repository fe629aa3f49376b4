#include "cairographicsdevice.h"
#include "cairobitmap.h"
#include "cairofontfaces.h"

#include <cairo.h>

#include <algorithm>

namespace VSTGUI {
namespace Platform {
namespace Cairo {

namespace {
cairo_matrix_t toCairo (const CGraphicsTransform& t)
{
	cairo_matrix_t m;
	cairo_matrix_init (&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	return m;
}

cairo_fill_rule_t toCairo (FillRule rule)
{
	return rule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

void selectFont (cairo_t* cr, const CFontDesc& font, bool antialias)
{
	if (cairo_font_face_t* face = fontFaceFor (font.getName ().getString (), font.getStyle ()))
		cairo_set_font_face (cr, face);
	else
		cairo_select_font_face (cr, "sans-serif",
		                        (font.getStyle () & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
		                        (font.getStyle () & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cr, font.getSize () > 0 ? font.getSize () : 12);
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);
}
}  // namespace

class CairoGraphicsDevice::Scope
{
public:
	Scope (const CairoGraphicsDevice& device, const DeviceState& state)
	    : cr_ (device.cr_)
	{
		cairo_save (cr_);
		cairo_matrix_t base;
		const double* b = device.baseMatrix_;
		cairo_matrix_init (&base, b[0], b[1], b[2], b[3], b[4], b[5]);
		cairo_set_matrix (cr_, &base);
		cairo_scale (cr_, state.scale, state.scale);
		cairo_rectangle (cr_, state.clip.left, state.clip.top, state.clip.getWidth (), state.clip.getHeight ());
		cairo_clip (cr_);
		cairo_matrix_t m = toCairo (state.transform);
		cairo_transform (cr_, &m);
		cairo_set_antialias (cr_, state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
	}
	~Scope () { cairo_restore (cr_); }
	Scope (const Scope&) = delete;
	Scope& operator= (const Scope&) = delete;

private:
	cairo_t* cr_;
};

CairoGraphicsDevice::CairoGraphicsDevice (cairo_t* context)
    : cr_ (context)
{
	cairo_save (cr_);
	cairo_matrix_t m;
	cairo_get_matrix (cr_, &m);
	const double v[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
	std::copy (v, v + 6, baseMatrix_);
}

CairoGraphicsDevice::~CairoGraphicsDevice () { cairo_restore (cr_); }

void CairoGraphicsDevice::appendPath (const DevicePath& path)
{
	cairo_new_path (cr_);
	for (const auto& command : path.commands ())
	{
		const CPoint* p = command.points;
		switch (command.op)
		{
			case DevicePath::Op::kMoveTo:
				cairo_move_to (cr_, p[0].x, p[0].y);
				break;
			case DevicePath::Op::kLineTo:
				cairo_line_to (cr_, p[0].x, p[0].y);
				break;
			case DevicePath::Op::kCurveTo:
				cairo_curve_to (cr_, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
				break;
			case DevicePath::Op::kClose:
				cairo_close_path (cr_);
				break;
			case DevicePath::Op::kRect:
				cairo_rectangle (cr_, p[0].x, p[0].y, p[1].x, p[1].y);
				break;
		}
	}
}

void CairoGraphicsDevice::setColor (const DeviceColor& c)
{
	cairo_set_source_rgba (cr_, c.red, c.green, c.blue, c.alpha);
}

void CairoGraphicsDevice::fillPath (const DevicePath& path, const DeviceState& state, FillRule rule,
                                    const DeviceColor& color)
{
	Scope scope (*this, state);
	appendPath (path);
	cairo_set_fill_rule (cr_, toCairo (rule));
	setColor (color);
	cairo_fill (cr_);
}

void CairoGraphicsDevice::fillPathWithGradient (const DevicePath& path, const DeviceState& state, FillRule rule,
                                                const DeviceGradient& gradient)
{
	Scope scope (*this, state);
	appendPath (path);
	cairo_pattern_t* pattern =
	    gradient.kind == DeviceGradient::Kind::kLinear
	        ? cairo_pattern_create_linear (gradient.start.x, gradient.start.y, gradient.end.x, gradient.end.y)
	        : cairo_pattern_create_radial (gradient.origin.x, gradient.origin.y, 0, gradient.center.x,
	                                       gradient.center.y, gradient.radius);
	for (const auto& stop : gradient.stops)
	{
		const DeviceColor& c = stop.color;
		cairo_pattern_add_color_stop_rgba (pattern, stop.offset, c.red, c.green, c.blue, c.alpha);
	}
	cairo_set_source (cr_, pattern);
	cairo_set_fill_rule (cr_, toCairo (rule));
	cairo_fill (cr_);
	cairo_pattern_destroy (pattern);
}

void CairoGraphicsDevice::strokePath (const DevicePath& path, const DeviceState& state, const StrokeStyle& style,
                                      const DeviceColor& color)
{
	Scope scope (*this, state);
	appendPath (path);
	cairo_set_line_width (cr_, style.width);
	static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
	static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
	cairo_set_line_cap (cr_, caps[static_cast<int> (style.cap)]);
	cairo_set_line_join (cr_, joins[static_cast<int> (style.join)]);
	if (style.dashes.empty ())
		cairo_set_dash (cr_, nullptr, 0, 0);
	else
		cairo_set_dash (cr_, style.dashes.data (), static_cast<int> (style.dashes.size ()), 0);
	setColor (color);
	cairo_stroke (cr_);
}

void CairoGraphicsDevice::clearPath (const DevicePath& path, const DeviceState& state)
{
	Scope scope (*this, state);
	appendPath (path);
	cairo_set_operator (cr_, CAIRO_OPERATOR_CLEAR);
	cairo_fill (cr_);
}

void CairoGraphicsDevice::drawBitmap (const IPlatformBitmap& bitmap, const DeviceState& state, const CRect& dest,
                                      const CPoint& origin, double alpha)
{
	Scope scope (*this, state);
	cairo_rectangle (cr_, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	cairo_clip (cr_);
	cairo_set_source_surface (cr_, static_cast<const CairoBitmap&> (bitmap).surface (), origin.x, origin.y);
	cairo_paint_with_alpha (cr_, alpha);
}

FontMetrics CairoGraphicsDevice::fontMetrics (const CFontDesc& font, bool antialias, const DeviceState& state)
{
	Scope scope (*this, state);
	selectFont (cr_, font, antialias);
	cairo_font_extents_t extents;
	cairo_font_extents (cr_, &extents);
	FontMetrics metrics;
	metrics.ascent = extents.ascent;
	metrics.descent = extents.descent;
	return metrics;
}

double CairoGraphicsDevice::textAdvance (const std::string& text, const CFontDesc& font, bool antialias,
                                         const DeviceState& state)
{
	Scope scope (*this, state);
	selectFont (cr_, font, antialias);
	cairo_text_extents_t extents;
	cairo_text_extents (cr_, text.c_str (), &extents);
	return extents.x_advance;
}

void CairoGraphicsDevice::drawText (const std::string& text, const CPoint& origin, const CFontDesc& font,
                                    bool antialias, const DeviceColor& color, const DeviceState& state,
                                    const CRect* clip)
{
	Scope scope (*this, state);
	if (clip)
	{
		cairo_rectangle (cr_, clip->left, clip->top, clip->getWidth (), clip->getHeight ());
		cairo_clip (cr_);
	}
	selectFont (cr_, font, antialias);
	setColor (color);
	cairo_move_to (cr_, origin.x, origin.y);
	cairo_show_text (cr_, text.c_str ());
}

}  // namespace Cairo
}  // namespace Platform
}  // namespace VSTGUI
