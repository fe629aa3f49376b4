#pragma once
// An off-screen image on a cairo image surface.
#include "../igraphicsdevice.h"
#include "cairographicsdevice.h"

#include <memory>

namespace VSTGUI {
namespace Platform {
namespace Cairo {

class CairoOffscreenImage final : public IOffscreenImage
{
public:
	// nullptr when the size is not positive or the surface cannot be made.
	static std::unique_ptr<CairoOffscreenImage> create (int width, int height);
	~CairoOffscreenImage () override;

	IGraphicsDevice& device () override { return *device_; }
	int width () const override;
	int height () const override;
	std::vector<uint32_t> pixels () override;
	bool writePNG (const std::string& path) override;

	// Ends drawing and hands the surface to the caller, who destroys it; the image is empty after.
	cairo_surface_t* releaseSurface ();

private:
	CairoOffscreenImage (cairo_surface_t* surface, cairo_t* context);
	void finishDrawing ();

	cairo_surface_t* surface_;
	cairo_t* context_;
	std::unique_ptr<CairoGraphicsDevice> device_;
};

}  // namespace Cairo
}  // namespace Platform
}  // namespace VSTGUI
