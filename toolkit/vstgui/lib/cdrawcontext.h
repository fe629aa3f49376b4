#pragma once
#include "ccolor.h"
#include "cfont.h"
#include "cgraphicstransform.h"
#include <vector>

namespace VSTGUI {

class CBitmap;
class CGradient;
class CGraphicsPath;
namespace Platform {
class IGraphicsDevice;
class DevicePath;
struct DeviceColor;
struct DeviceState;
}  // namespace Platform

// The smallest height in device pixels that text is drawn at, whatever the scale.
constexpr double kMinimumTextPixels = 7.;

enum CDrawModeFlags : uint32
{
	kAliasing = 0,
	kAntiAliasing = 1,
	kNonIntegralMode = 0xF000000,
};
class CDrawMode
{
public:
	constexpr CDrawMode (uint32 m = kAliasing)
	    : mode (m)
	{}
	uint32 modeIgnoringIntegralMode () const { return mode & ~kNonIntegralMode; }
	bool integralMode () const { return (mode & kNonIntegralMode) == 0; }
	uint32 operator() () const { return mode; }
	bool operator== (const CDrawMode& o) const { return mode == o.mode; }
	bool operator!= (const CDrawMode& o) const { return mode != o.mode; }

private:
	uint32 mode;
};

enum CDrawStyle
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked
};
enum CHoriTxtAlign
{
	kLeftText = 0,
	kCenterText,
	kRightText
};

struct CLineStyle
{
	enum LineCap
	{
		kLineCapButt = 0,
		kLineCapRound,
		kLineCapSquare
	};
	enum LineJoin
	{
		kLineJoinMiter = 0,
		kLineJoinRound,
		kLineJoinBevel
	};
	LineCap cap{kLineCapButt};
	LineJoin join{kLineJoinMiter};
	std::vector<double> dashLengths;  // in line widths; empty for a solid line
};
extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

// Drawing on a platform's graphics device. Coordinates are view coordinates; the context maps them
// to device pixels through its scale factor (the frame's zoom) and the transform stack.
class CDrawContext : public CBaseObject
{
public:
	enum PathDrawMode
	{
		kPathFilled,
		kPathFilledEvenOdd,
		kPathStroked
	};

	// The device must outlive the context; scale maps view units to pixels.
	CDrawContext (Platform::IGraphicsDevice& device, const CRect& surfaceRect, double scaleFactor = 1.);
	~CDrawContext () override;
	CDrawContext (const CDrawContext&) = delete;
	CDrawContext& operator= (const CDrawContext&) = delete;

	Platform::IGraphicsDevice& getDevice () const { return device; }
	double getScaleFactor () const { return scaleFactor; }
	const CRect& getSurfaceRect () const { return surfaceRect; }

	void setDrawMode (CDrawMode mode);
	CDrawMode getDrawMode () const { return state.drawMode; }
	void setFrameColor (const CColor& color) { state.frameColor = color; }
	const CColor& getFrameColor () const { return state.frameColor; }
	void setFillColor (const CColor& color) { state.fillColor = color; }
	const CColor& getFillColor () const { return state.fillColor; }
	void setFontColor (const CColor& color) { state.fontColor = color; }
	const CColor& getFontColor () const { return state.fontColor; }
	void setLineWidth (CCoord width) { state.lineWidth = width; }
	CCoord getLineWidth () const { return state.lineWidth; }
	void setLineStyle (const CLineStyle& style) { state.lineStyle = style; }
	const CLineStyle& getLineStyle () const { return state.lineStyle; }
	void setFont (const CFontDesc* font, const CCoord& size = 0, const int32& style = -1);
	const CFontDesc& getFont () const { return state.font; }
	void setGlobalAlpha (float alpha) { state.globalAlpha = alpha; }
	float getGlobalAlpha () const { return state.globalAlpha; }
	// Clip rectangle in current view coordinates.
	void setClipRect (const CRect& clip);
	CRect& getClipRect (CRect& clip) const;
	void resetClipRect ();

	void saveGlobalState ();
	void restoreGlobalState ();

	void drawLine (const CPoint& start, const CPoint& end);
	void drawLine (const std::pair<CPoint, CPoint>& line) { drawLine (line.first, line.second); }
	void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	// Angles in degrees, clockwise from three o'clock.
	void drawArc (const CRect& rect, const float startAngle, const float endAngle,
	              const CDrawStyle drawStyle = kDrawStroked);
	void drawPolygon (const std::vector<CPoint>& points, const CDrawStyle drawStyle = kDrawStroked);
	void drawPoint (const CPoint& point, const CColor& color);
	void clearRect (const CRect& rect);

	// Draws the part of the bitmap that starts at offset into dest, with opacity alpha.
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0), float alpha = 1.f);

	void drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
	                 bool antialias = true);
	void drawString (UTF8StringPtr string, const CPoint& baseline, bool antialias = true);
	CCoord getStringWidth (UTF8StringPtr string);

	// The caller owns the returned path (forget() it).
	CGraphicsPath* createGraphicsPath ();
	void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                       CGraphicsTransform* transformation = nullptr);
	void fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
	                         const CPoint& endPoint, bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr);
	void fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center, CCoord radius,
	                         const CPoint& originOffset = CPoint (0, 0), bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr);

	// Transform stack (view offsets of containers and the like).
	void pushTransform (const CGraphicsTransform& transformation);
	void popTransform ();
	const CGraphicsTransform& getCurrentTransform () const { return transforms.back (); }

	// Pushes a transform for its lifetime.
	struct Transform
	{
		Transform (CDrawContext& c, const CGraphicsTransform& t)
		    : context (c)
		{
			context.pushTransform (t);
		}
		~Transform () { context.popTransform (); }
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;
		CDrawContext& context;
	};

private:
	struct State
	{
		CDrawMode drawMode{kAliasing};
		CColor frameColor{kBlackCColor};
		CColor fillColor{kWhiteCColor};
		CColor fontColor{kWhiteCColor};
		CCoord lineWidth{1};
		CLineStyle lineStyle;
		CFontDesc font{"DejaVu Sans", 12, 0};
		float globalAlpha{1.f};
		CRect clip;
	};
	Platform::DeviceState deviceState () const;
	// The font as drawn: the current font, raised to kMinimumTextPixels at small scales.
	CFontDesc drawnFont () const;
	Platform::DeviceColor deviceColor (const CColor& color) const;  // with the global alpha
	void strokeDevicePath (const Platform::DevicePath& path);
	void fillGradient (CGraphicsPath* path, const CGradient& gradient, bool evenOdd, CGraphicsTransform* t, bool linear,
	                   const CPoint& p1, const CPoint& p2, CCoord radius);

	Platform::IGraphicsDevice& device;
	CRect surfaceRect;
	double scaleFactor;
	State state;
	std::vector<State> stateStack;
	std::vector<CGraphicsTransform> transforms;
};

}  // namespace VSTGUI
