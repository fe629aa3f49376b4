/*
 * Draws paths, gradients, bitmaps and text on a Direct2D render target that its owner has already
 * put into drawing. A drawing call first makes what it needs, such as a geometry, a brush or a
 * text layout, and returns without drawing if that fails. A Scope then puts the state's clip and
 * transform on the target for the one draw call and takes them off again. The calls share the
 * target, the transform it had at construction and a serial number for bitmap copies. Measuring
 * text needs only DirectWrite and leaves the target alone.
 */
#include "d2dgraphicsdevice.h"
#include "d2dbitmap.h"
#include "d2dfactories.h"
#include "win32strings.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

using Microsoft::WRL::ComPtr;

namespace {
// Starts at 1, so no device gets 0; atomic, so devices made on two threads still get different
// numbers.
std::atomic<uint64_t> gNextSerial{1};

D2D1_MATRIX_3X2_F multiply (const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b)  // a, then b
{
	D2D1_MATRIX_3X2_F m;
	m._11 = a._11 * b._11 + a._12 * b._21;
	m._12 = a._11 * b._12 + a._12 * b._22;
	m._21 = a._21 * b._11 + a._22 * b._21;
	m._22 = a._21 * b._12 + a._22 * b._22;
	// Points are row vectors, so a's offset goes through b before b's own is added: a moving by 5,
	// then b scaling by 2 and moving by 10, gives 5 * 2 + 10 = 20.
	m._31 = a._31 * b._11 + a._32 * b._21 + b._31;
	m._32 = a._31 * b._12 + a._32 * b._22 + b._32;
	return m;
}

D2D1_MATRIX_3X2_F scaleMatrix (double s)
{
	D2D1_MATRIX_3X2_F m{};
	m._11 = m._22 = static_cast<FLOAT> (s);
	return m;
}

D2D1_MATRIX_3X2_F toD2D (const CGraphicsTransform& t)
{
	D2D1_MATRIX_3X2_F m;
	m._11 = static_cast<FLOAT> (t.m11);
	// The off-diagonal members change places: Direct2D computes x' = x * _11 + y * _21 + _31, so
	// m12, the share of y in x', belongs in _21.
	m._12 = static_cast<FLOAT> (t.m21);
	m._21 = static_cast<FLOAT> (t.m12);
	m._22 = static_cast<FLOAT> (t.m22);
	m._31 = static_cast<FLOAT> (t.dx);
	m._32 = static_cast<FLOAT> (t.dy);
	return m;
}

D2D1_POINT_2F toD2D (const CPoint& p) { return D2D1::Point2F (static_cast<FLOAT> (p.x), static_cast<FLOAT> (p.y)); }

D2D1_RECT_F toD2D (const CRect& r)
{
	return D2D1::RectF (static_cast<FLOAT> (r.left), static_cast<FLOAT> (r.top), static_cast<FLOAT> (r.right),
	                    static_cast<FLOAT> (r.bottom));
}

D2D1_COLOR_F toD2D (const DeviceColor& c)
{
	return D2D1::ColorF (static_cast<FLOAT> (c.red), static_cast<FLOAT> (c.green), static_cast<FLOAT> (c.blue),
	                     static_cast<FLOAT> (c.alpha));
}

// The bounds of a path of rectangles (clearing uses an axis-aligned clip).
CRect boundsOf (const DevicePath& path)
{
	CRect box;
	bool first = true;
	// The first point replaces the default box, which would otherwise pull the bounds towards
	// itself. With no points at all the default box is returned.
	auto add = [&] (const CPoint& p) {
		if (first)
			box = CRect (p.x, p.y, p.x, p.y);
		first = false;
		box.left = std::min (box.left, p.x);
		box.top = std::min (box.top, p.y);
		box.right = std::max (box.right, p.x);
		box.bottom = std::max (box.bottom, p.y);
	};
	for (const auto& c : path.commands ())
	{
		switch (c.op)
		{
			case DevicePath::Op::kRect:
				add (c.points[0]);
				// The second point of a rectangle is its size: (10, 20) with size (30, 40) adds
				// the corners (10, 20) and (40, 60).
				add (c.points[0] + c.points[1]);
				break;
			case DevicePath::Op::kCurveTo:
				// Control points count too. A Bezier curve stays within the hull of its points, so
				// the box surely holds it but may be larger than the curve.
				add (c.points[0]);
				add (c.points[1]);
				add (c.points[2]);
				break;
			case DevicePath::Op::kMoveTo:
			case DevicePath::Op::kLineTo:
				add (c.points[0]);
				break;
			case DevicePath::Op::kClose:
				break;
		}
	}
	return box;
}

DWRITE_FONT_WEIGHT weightOf (const CFontDesc& font)
{
	return (font.getStyle () & kBoldFace) ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
}

DWRITE_FONT_STYLE styleOf (const CFontDesc& font)
{
	return (font.getStyle () & kItalicFace) ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
}

// DirectWrite refuses a font size that is not positive, so such sizes become 12.
double sizeOf (const CFontDesc& font) { return font.getSize () > 0 ? font.getSize () : 12; }
}  // namespace

// Must live across the draw call, and is made only once the call's resources exist, so that an
// early return leaves the target as it was. Scopes do not nest: the destructor goes back to the
// base transform, not to whatever was set before.
class D2DGraphicsDevice::Scope
{
public:
	Scope (const D2DGraphicsDevice& device, const DeviceState& state)
	    : target_ (device.target_)
	    , base_ (device.base_)
	{
		// The state's clip is pushed under scale and base only, so the state's own transform does
		// not move it. Direct2D fixes a clip with the transform in force at the push; the change
		// of transform below leaves it in place.
		target_->SetTransform (multiply (scaleMatrix (state.scale), base_));
		target_->PushAxisAlignedClip (toD2D (state.clip), D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
		++clips_;
		// Applied from left to right: with a transform moving by 5, a scale of 2 and a base moving
		// by 10, x = 1 lands at (1 + 5) * 2 + 10 = 22.
		target_->SetTransform (multiply (multiply (toD2D (state.transform), scaleMatrix (state.scale)), base_));
		target_->SetAntialiasMode (state.antialias ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
	}
	// A further clip in the state's view coordinates.
	void clip (const CRect& rect)
	{
		target_->PushAxisAlignedClip (toD2D (rect), D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
		++clips_;
	}
	~Scope ()
	{
		// Each push needs its pop before EndDraw, which otherwise reports an error for the whole
		// drawing; the count covers the optional clips as well.
		while (clips_-- > 0)
			target_->PopAxisAlignedClip ();
		target_->SetTransform (base_);
		target_->SetAntialiasMode (D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
	}
	Scope (const Scope&) = delete;
	Scope& operator= (const Scope&) = delete;

private:
	ID2D1RenderTarget* target_;
	D2D1_MATRIX_3X2_F base_;
	int clips_ = 0;
};

D2DGraphicsDevice::D2DGraphicsDevice (ID2D1RenderTarget* target)
    : target_ (target)
    , serial_ (gNextSerial++)
{
	// Read once: a transform the owner sets later is not picked up, and is replaced by this one
	// after the next draw call.
	target_->GetTransform (&base_);
}

// Turns the path's commands into Direct2D figures in the path's own coordinates; the state's
// transform acts only when the geometry is drawn. The sink demands that each BeginFigure is
// matched by an EndFigure, which inFigure keeps track of. Returns nullptr when there is no factory
// or Direct2D refuses the path.
ComPtr<ID2D1PathGeometry> D2DGraphicsDevice::geometryOf (const DevicePath& path, FillRule rule) const
{
	ComPtr<ID2D1PathGeometry> geometry;
	ComPtr<ID2D1GeometrySink> sink;
	if (!d2dFactory () || FAILED (d2dFactory ()->CreatePathGeometry (geometry.GetAddressOf ())) ||
	    FAILED (geometry->Open (sink.GetAddressOf ())))
		return nullptr;
	// For two nested rectangles of positive size, both wound the same way, ALTERNATE leaves the
	// inner one empty and WINDING fills it.
	sink->SetFillMode (rule == FillRule::kEvenOdd ? D2D1_FILL_MODE_ALTERNATE : D2D1_FILL_MODE_WINDING);
	bool inFigure = false;
	CPoint start;
	auto end = [&] (bool closed) {
		if (inFigure)
			sink->EndFigure (closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
		inFigure = false;
	};
	auto begin = [&] (const CPoint& p) {
		// A move in the middle of a figure leaves that figure open, so a stroke gets no closing
		// edge; a fill still treats it as closed.
		end (false);
		sink->BeginFigure (toD2D (p), D2D1_FIGURE_BEGIN_FILLED);
		inFigure = true;
		start = p;
	};
	for (const auto& c : path.commands ())
	{
		const CPoint* p = c.points;
		switch (c.op)
		{
			case DevicePath::Op::kMoveTo:
				begin (p[0]);
				break;
			case DevicePath::Op::kLineTo:
				// After a close, drawing goes on from where the closed figure began: move (0, 0),
				// line (10, 0), close, line (0, 10) starts a second figure at (0, 0).
				if (!inFigure)
					begin (start);
				sink->AddLine (toD2D (p[0]));
				break;
			case DevicePath::Op::kCurveTo:
				if (!inFigure)
					begin (start);
				sink->AddBezier (D2D1::BezierSegment (toD2D (p[0]), toD2D (p[1]), toD2D (p[2])));
				break;
			case DevicePath::Op::kClose:
				end (true);
				break;
			case DevicePath::Op::kRect:
			{
				const CPoint tl = p[0], br = p[0] + p[1];
				begin (tl);
				sink->AddLine (toD2D (CPoint (br.x, tl.y)));
				sink->AddLine (toD2D (br));
				sink->AddLine (toD2D (CPoint (tl.x, br.y)));
				// The closed end supplies the fourth edge, back to tl, and gives that corner a
				// proper join when stroked.
				end (true);
				break;
			}
		}
	}
	end (false);
	// The sink's Add calls return nothing; an error in them shows up only here.
	if (FAILED (sink->Close ()))
		return nullptr;
	return geometry;
}

void D2DGraphicsDevice::fillPath (const DevicePath& path, const DeviceState& state, FillRule rule,
                                  const DeviceColor& color)
{
	ComPtr<ID2D1PathGeometry> geometry = geometryOf (path, rule);
	ComPtr<ID2D1SolidColorBrush> brush;
	if (!geometry || FAILED (target_->CreateSolidColorBrush (toD2D (color), brush.GetAddressOf ())))
		return;
	Scope scope (*this, state);
	target_->FillGeometry (geometry.Get (), brush.Get ());
}

void D2DGraphicsDevice::fillPathWithGradient (const DevicePath& path, const DeviceState& state, FillRule rule,
                                              const DeviceGradient& gradient)
{
	ComPtr<ID2D1PathGeometry> geometry = geometryOf (path, rule);
	// A gradient without stops has no colour to draw with, so nothing is painted.
	if (!geometry || gradient.stops.empty ())
		return;
	std::vector<D2D1_GRADIENT_STOP> stops;
	for (const auto& stop : gradient.stops)
		stops.push_back ({static_cast<FLOAT> (stop.offset), toD2D (stop.color)});
	ComPtr<ID2D1GradientStopCollection> collection;
	if (FAILED (target_->CreateGradientStopCollection (stops.data (), static_cast<UINT32> (stops.size ()),
	                                                   D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP,
	                                                   collection.GetAddressOf ())))
		return;
	ComPtr<ID2D1Brush> brush;
	if (gradient.kind == DeviceGradient::Kind::kLinear)
	{
		// The end points are in the same coordinates as the path, so the gradient moves and scales
		// with the shape.
		ComPtr<ID2D1LinearGradientBrush> linear;
		if (FAILED (target_->CreateLinearGradientBrush (
		        D2D1::LinearGradientBrushProperties (toD2D (gradient.start), toD2D (gradient.end)), collection.Get (),
		        linear.GetAddressOf ())))
			return;
		brush = linear;
	}
	else
	{
		ComPtr<ID2D1RadialGradientBrush> radial;
		const auto radius = static_cast<FLOAT> (gradient.radius);
		// Direct2D wants the origin as an offset from the center: center (50, 50) and origin (40,
		// 45) give (-10, -5). The same radius on both axes makes it a circle.
		if (FAILED (target_->CreateRadialGradientBrush (
		        D2D1::RadialGradientBrushProperties (toD2D (gradient.center), toD2D (gradient.origin - gradient.center),
		                                             radius, radius),
		        collection.Get (), radial.GetAddressOf ())))
			return;
		brush = radial;
	}
	Scope scope (*this, state);
	target_->FillGeometry (geometry.Get (), brush.Get ());
}

void D2DGraphicsDevice::strokePath (const DevicePath& path, const DeviceState& state, const StrokeStyle& style,
                                    const DeviceColor& color)
{
	// The fill rule has no bearing on a stroke; geometryOf merely needs one.
	ComPtr<ID2D1PathGeometry> geometry = geometryOf (path, FillRule::kNonZero);
	ComPtr<ID2D1SolidColorBrush> brush;
	if (!geometry || FAILED (target_->CreateSolidColorBrush (toD2D (color), brush.GetAddressOf ())))
		return;
	// Both tables are indexed by the numeric value of the style's enum, so their order must follow
	// the order of those enums.
	static const D2D1_CAP_STYLE caps[] = {D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_ROUND, D2D1_CAP_STYLE_SQUARE};
	static const D2D1_LINE_JOIN joins[] = {D2D1_LINE_JOIN_MITER_OR_BEVEL, D2D1_LINE_JOIN_ROUND, D2D1_LINE_JOIN_BEVEL};
	const D2D1_CAP_STYLE cap = caps[static_cast<int> (style.cap)];
	// Direct2D measures dashes in line widths.
	std::vector<FLOAT> dashes;
	// With a width of 2, dashes of 6 and 4 become 3 and 2. A width of zero would divide by zero,
	// so the lengths are then passed as they are.
	for (double d : style.dashes)
		dashes.push_back (static_cast<FLOAT> (style.width > 0 ? d / style.width : d));
	ComPtr<ID2D1StrokeStyle> strokeStyle;
	// The factory is not tested again, since geometryOf returns a geometry only when there is one.
	// A dash array may be given only with the custom dash style, hence the two matching choices on
	// empty dashes.
	d2dFactory ()->CreateStrokeStyle (
	    D2D1::StrokeStyleProperties (cap, cap, cap, joins[static_cast<int> (style.join)], 10.f,
	                                 dashes.empty () ? D2D1_DASH_STYLE_SOLID : D2D1_DASH_STYLE_CUSTOM, 0.f),
	    dashes.empty () ? nullptr : dashes.data (), static_cast<UINT32> (dashes.size ()), strokeStyle.GetAddressOf ());
	Scope scope (*this, state);
	target_->DrawGeometry (geometry.Get (), brush.Get (), static_cast<FLOAT> (style.width), strokeStyle.Get ());
}

void D2DGraphicsDevice::clearPath (const DevicePath& path, const DeviceState& state)
{
	Scope scope (*this, state);
	scope.clip (boundsOf (path));
	// Clear replaces pixels, where filling with a transparent colour would blend and change
	// nothing. It ignores shapes but keeps to the clips, so the whole bounding box is emptied,
	// even for an L-shaped path.
	target_->Clear (D2D1::ColorF (0, 0, 0, 0));
}

void D2DGraphicsDevice::drawBitmap (const IPlatformBitmap& bitmap, const DeviceState& state, const CRect& dest,
                                    const CPoint& origin, double alpha)
{
	// Unchecked cast: the bitmap must be a D2DBitmap.
	const auto& d2dBitmap = static_cast<const D2DBitmap&> (bitmap);
	ID2D1Bitmap* onTarget = d2dBitmap.onTarget (target_, serial_);
	if (!onTarget)
		return;
	Scope scope (*this, state);
	scope.clip (dest);
	// The whole bitmap is placed unscaled at origin and dest only cuts out a part. With dest from
	// x = 0 to 10 and origin.x = -20, columns 20 to 30 show, as for one frame of a strip.
	const CRect where (origin.x, origin.y, origin.x + bitmap.width (), origin.y + bitmap.height ());
	target_->DrawBitmap (onTarget, toD2D (where), static_cast<FLOAT> (alpha), D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
}

ComPtr<IDWriteTextLayout> D2DGraphicsDevice::layoutOf (const std::string& text, const CFontDesc& font) const
{
	IDWriteFactory* dwrite = dwriteFactory ();
	if (!dwrite)
		return nullptr;
	const std::wstring family = widen (font.getName ().getString ());
	ComPtr<IDWriteTextFormat> format;
	if (FAILED (dwrite->CreateTextFormat (family.empty () ? L"Segoe UI" : family.c_str (), nullptr, weightOf (font),
	                                      styleOf (font), DWRITE_FONT_STRETCH_NORMAL,
	                                      static_cast<FLOAT> (sizeOf (font)), L"", format.GetAddressOf ())))
		return nullptr;
	// Without wrapping, only line breaks in the text itself start a new line; the huge layout box
	// below then sets no practical limit.
	format->SetWordWrapping (DWRITE_WORD_WRAPPING_NO_WRAP);
	const std::wstring wide = widen (text);
	ComPtr<IDWriteTextLayout> layout;
	if (FAILED (dwrite->CreateTextLayout (wide.c_str (), static_cast<UINT32> (wide.size ()), format.Get (), 1e6f, 1e6f,
	                                      layout.GetAddressOf ())))
		return nullptr;
	return layout;
}

FontMetrics D2DGraphicsDevice::fontMetrics (const CFontDesc& font, bool, const DeviceState&)
{
	FontMetrics metrics;
	ComPtr<IDWriteTextLayout> layout = layoutOf ("x", font);
	if (!layout)
		return metrics;
	DWRITE_LINE_METRICS line{};
	UINT32 lines = 0;
	if (FAILED (layout->GetLineMetrics (&line, 1, &lines)) || lines == 0)
		return metrics;
	// The line's height holds the ascent above the baseline and the descent below it (no gap
	// is added for a single line of the default spacing).
	metrics.ascent = line.baseline;
	metrics.descent = line.height - line.baseline;
	return metrics;
}

double D2DGraphicsDevice::textAdvance (const std::string& text, const CFontDesc& font, bool, const DeviceState&)
{
	ComPtr<IDWriteTextLayout> layout = layoutOf (text, font);
	DWRITE_TEXT_METRICS metrics{};
	if (!layout || FAILED (layout->GetMetrics (&metrics)))
		return 0;
	// The plain width leaves out trailing spaces, so "a " would measure like "a" and text placed
	// after it would sit too far left.
	return metrics.widthIncludingTrailingWhitespace;
}

void D2DGraphicsDevice::drawText (const std::string& text, const CPoint& origin, const CFontDesc& font, bool antialias,
                                  const DeviceColor& color, const DeviceState& state, const CRect* clip)
{
	ComPtr<IDWriteTextLayout> layout = layoutOf (text, font);
	ComPtr<ID2D1SolidColorBrush> brush;
	if (!layout || FAILED (target_->CreateSolidColorBrush (toD2D (color), brush.GetAddressOf ())))
		return;
	DWRITE_LINE_METRICS line{};
	UINT32 lines = 0;
	layout->GetLineMetrics (&line, 1, &lines);
	Scope scope (*this, state);
	if (clip)
		scope.clip (*clip);
	// Text has its own antialias mode, apart from the one Scope sets and restores, so it is set on
	// each call.
	target_->SetTextAntialiasMode (antialias ? D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
	// origin lies on the baseline, but Direct2D wants the layout's top left: y = 100 with a
	// baseline of 12.5 draws from 87.5.
	target_->DrawTextLayout (
	    D2D1::Point2F (static_cast<FLOAT> (origin.x), static_cast<FLOAT> (origin.y - line.baseline)), layout.Get (),
	    brush.Get ());
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
