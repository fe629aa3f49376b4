#pragma once
// A bitmap as a WIC bitmap (32-bit premultiplied BGRA in memory), copied to each render target
// that draws it once and kept there.
#include "../igraphicsdevice.h"

#include <d2d1.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

class D2DBitmap final : public IPlatformBitmap
{
public:
	explicit D2DBitmap (Microsoft::WRL::ComPtr<IWICBitmap> bitmap);

	int width () const override { return width_; }
	int height () const override { return height_; }
	IWICBitmap* wicBitmap () const { return bitmap_.Get (); }

	// The copy on the render target of the device with that serial number; made on first use.
	ID2D1Bitmap* onTarget (ID2D1RenderTarget* target, uint64_t deviceSerial) const;

private:
	Microsoft::WRL::ComPtr<IWICBitmap> bitmap_;
	int width_ = 0, height_ = 0;
	mutable Microsoft::WRL::ComPtr<ID2D1Bitmap> cached_;
	mutable uint64_t cachedSerial_ = 0;
};

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
