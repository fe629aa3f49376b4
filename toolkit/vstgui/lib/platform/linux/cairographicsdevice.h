#pragma once
// The graphics device on cairo: every call is drawn on the cairo context it was made with.
#include "../igraphicsdevice.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {
namespace Platform {
namespace Cairo {

class CairoGraphicsDevice final : public IGraphicsDevice
{
public:
	// The context must outlive the device. Its matrix at this moment (for example a window's
	// device offset) stays underneath everything drawn; its state is restored when the device
	// is destroyed.
	explicit CairoGraphicsDevice (cairo_t* context);
	~CairoGraphicsDevice () override;
	CairoGraphicsDevice (const CairoGraphicsDevice&) = delete;
	CairoGraphicsDevice& operator= (const CairoGraphicsDevice&) = delete;

	void fillPath (const DevicePath& path, const DeviceState& state, FillRule rule, const DeviceColor& color) override;
	void fillPathWithGradient (const DevicePath& path, const DeviceState& state, FillRule rule,
	                           const DeviceGradient& gradient) override;
	void strokePath (const DevicePath& path, const DeviceState& state, const StrokeStyle& style,
	                 const DeviceColor& color) override;
	void clearPath (const DevicePath& path, const DeviceState& state) override;
	void drawBitmap (const IPlatformBitmap& bitmap, const DeviceState& state, const CRect& dest, const CPoint& origin,
	                 double alpha) override;
	FontMetrics fontMetrics (const CFontDesc& font, bool antialias, const DeviceState& state) override;
	double textAdvance (const std::string& text, const CFontDesc& font, bool antialias,
	                    const DeviceState& state) override;
	void drawText (const std::string& text, const CPoint& origin, const CFontDesc& font, bool antialias,
	               const DeviceColor& color, const DeviceState& state, const CRect* clip) override;

private:
	// Saves the context and sets up the clip, scale and transform of the state; restored by ~Scope.
	class Scope;
	void appendPath (const DevicePath& path);
	void setColor (const DeviceColor& color);

	cairo_t* cr_;
	double baseMatrix_[6];
};

}  // namespace Cairo
}  // namespace Platform
}  // namespace VSTGUI
