#pragma once
// An off-screen image: a WIC bitmap (32-bit premultiplied BGRA) under a Direct2D render target.
#include "../igraphicsdevice.h"
#include "d2dgraphicsdevice.h"

#include <d2d1.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <memory>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

class D2DOffscreenImage final : public IOffscreenImage
{
public:
	// nullptr when the size is not positive or the libraries refuse.
	static std::unique_ptr<D2DOffscreenImage> create (int width, int height);
	~D2DOffscreenImage () override;

	IGraphicsDevice& device () override { return *device_; }
	int width () const override { return width_; }
	int height () const override { return height_; }
	std::vector<uint32_t> pixels () override;
	bool writePNG (const std::string& path) override;

	// Makes the area (in pixels) transparent again, before it is drawn anew.
	void clear (const CRect& pixels);

private:
	D2DOffscreenImage () = default;
	// Ends the drawing that is under way, so that the bitmap holds it; drawing goes on after.
	bool flush ();

	int width_ = 0, height_ = 0;
	Microsoft::WRL::ComPtr<IWICBitmap> bitmap_;
	Microsoft::WRL::ComPtr<ID2D1RenderTarget> target_;
	std::unique_ptr<D2DGraphicsDevice> device_;
	bool drawing_ = false;
};

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
