#pragma once
// Boundary between the portable drawing classes (CDrawContext, CBitmap, CFontDesc) and a
// platform's graphics library. CDrawContext keeps the drawing state and turns every drawing call
// into one call here with everything resolved: the path in view coordinates, the transform, the
// clip, colours and line style as numbers. A device is one target (a window's back buffer or an
// off-screen image); it keeps no drawing state between calls.
#include "../cfont.h"
#include "../cgraphicstransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {
namespace Platform {

// Straight (not premultiplied) colour, each part 0 to 1.
struct DeviceColor
{
	double red = 0, green = 0, blue = 0, alpha = 1;
};

// Where and how a call draws. Pixels = scale · (transform · view point); the clip is a rectangle
// in scaled-only units (the transform applied already), antialias chooses smooth edges.
struct DeviceState
{
	double scale = 1;
	CRect clip;
	CGraphicsTransform transform;
	bool antialias = true;
};

// A path of straight lines and cubic Bézier curves (arcs and ellipses arrive as curves).
class DevicePath
{
public:
	enum class Op
	{
		kMoveTo,
		kLineTo,
		kCurveTo,  // points: the two control points, then the end
		kClose,
		kRect,  // points: the top left corner, then the width and height
	};
	struct Command
	{
		Op op;
		CPoint points[3];
	};

	void moveTo (const CPoint& p) { commands_.push_back ({Op::kMoveTo, {p, {}, {}}}); }
	void lineTo (const CPoint& p) { commands_.push_back ({Op::kLineTo, {p, {}, {}}}); }
	void curveTo (const CPoint& c1, const CPoint& c2, const CPoint& end)
	{
		commands_.push_back ({Op::kCurveTo, {c1, c2, end}});
	}
	void close () { commands_.push_back ({Op::kClose, {}}); }
	void rect (const CPoint& topLeft, const CPoint& size) { commands_.push_back ({Op::kRect, {topLeft, size, {}}}); }
	const std::vector<Command>& commands () const { return commands_; }

private:
	std::vector<Command> commands_;
};

enum class FillRule
{
	kNonZero,
	kEvenOdd
};

struct StrokeStyle
{
	enum class Cap
	{
		kButt,
		kRound,
		kSquare
	};
	enum class Join
	{
		kMiter,
		kRound,
		kBevel
	};
	double width = 1;
	Cap cap = Cap::kButt;
	Join join = Join::kMiter;
	std::vector<double> dashes;  // on and off lengths in view units; empty for a solid line
};

struct GradientStop
{
	double offset = 0;  // 0 to 1
	DeviceColor color;
};

struct DeviceGradient
{
	enum class Kind
	{
		kLinear,  // from start to end
		kRadial   // from a point at origin to the circle of radius around center
	};
	Kind kind = Kind::kLinear;
	std::vector<GradientStop> stops;
	CPoint start, end;
	CPoint origin, center;
	double radius = 0;
};

// Vertical extent of a font above and below its baseline, in view units.
struct FontMetrics
{
	double ascent = 0, descent = 0;
};

// A picture in memory of the platform's own kind, made by createBitmap or loadBitmap.
class IPlatformBitmap
{
public:
	virtual ~IPlatformBitmap () = default;
	virtual int width () const = 0;
	virtual int height () const = 0;
};

class IGraphicsDevice
{
public:
	virtual ~IGraphicsDevice () = default;

	virtual void fillPath (const DevicePath& path, const DeviceState& state, FillRule rule,
	                       const DeviceColor& color) = 0;
	virtual void fillPathWithGradient (const DevicePath& path, const DeviceState& state, FillRule rule,
	                                   const DeviceGradient& gradient) = 0;
	virtual void strokePath (const DevicePath& path, const DeviceState& state, const StrokeStyle& style,
	                         const DeviceColor& color) = 0;
	// Makes the inside of the path fully transparent.
	virtual void clearPath (const DevicePath& path, const DeviceState& state) = 0;
	// Draws the bitmap with its top left corner at origin, inside dest only, with opacity alpha.
	virtual void drawBitmap (const IPlatformBitmap& bitmap, const DeviceState& state, const CRect& dest,
	                         const CPoint& origin, double alpha) = 0;

	// Text is valid UTF-8.
	virtual FontMetrics fontMetrics (const CFontDesc& font, bool antialias, const DeviceState& state) = 0;
	virtual double textAdvance (const std::string& text, const CFontDesc& font, bool antialias,
	                            const DeviceState& state) = 0;
	// Draws the text from its baseline's left end at origin; clip, when given, bounds it further.
	virtual void drawText (const std::string& text, const CPoint& origin, const CFontDesc& font, bool antialias,
	                       const DeviceColor& color, const DeviceState& state, const CRect* clip) = 0;
};

// An off-screen image to draw into: 32-bit premultiplied ARGB, transparent at first.
class IOffscreenImage
{
public:
	virtual ~IOffscreenImage () = default;
	virtual IGraphicsDevice& device () = 0;
	virtual int width () const = 0;
	virtual int height () const = 0;
	// The pixels row by row, each 0xAARRGGBB premultiplied; everything drawn so far is in them.
	virtual std::vector<uint32_t> pixels () = 0;
	virtual bool writePNG (const std::string& path) = 0;
};

// Implemented per platform. nullptr when the size is not positive or memory runs out.
std::unique_ptr<IOffscreenImage> createOffscreenImage (int width, int height);
std::unique_ptr<IPlatformBitmap> createBitmap (int width, int height);  // transparent
// nullptr when the file cannot be read as a PNG image.
std::unique_ptr<IPlatformBitmap> loadBitmap (const std::string& path);

}  // namespace Platform
}  // namespace VSTGUI
