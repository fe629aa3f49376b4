#pragma once
// The graphics device on Direct2D and DirectWrite: every call is drawn on the render target it was
// made with, between the owner's BeginDraw and EndDraw.
#include "../igraphicsdevice.h"

#include <d2d1.h>
#include <dwrite.h>
#include <wrl/client.h>

#include <cstdint>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

class D2DGraphicsDevice final : public IGraphicsDevice
{
public:
	// The target must outlive the device; its transform at this moment stays underneath
	// everything drawn.
	explicit D2DGraphicsDevice (ID2D1RenderTarget* target);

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
	// Sets the clip, scale, transform and antialiasing of the state; undone by ~Scope.
	class Scope;
	Microsoft::WRL::ComPtr<ID2D1PathGeometry> geometryOf (const DevicePath& path, FillRule rule) const;
	Microsoft::WRL::ComPtr<IDWriteTextLayout> layoutOf (const std::string& text, const CFontDesc& font) const;

	ID2D1RenderTarget* target_;
	D2D1_MATRIX_3X2_F base_;
	uint64_t serial_;  // tells the bitmaps' copies on this target from those on earlier ones
};

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
