#include "cairooffscreenimage.h"

#include <cairo.h>

#include <cstring>

namespace VSTGUI {
namespace Platform {
namespace Cairo {

std::unique_ptr<CairoOffscreenImage> CairoOffscreenImage::create (int width, int height)
{
	if (width <= 0 || height <= 0)
		return nullptr;
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	return std::unique_ptr<CairoOffscreenImage> (new CairoOffscreenImage (surface, cairo_create (surface)));
}

CairoOffscreenImage::CairoOffscreenImage (cairo_surface_t* surface, cairo_t* context)
    : surface_ (surface)
    , context_ (context)
    , device_ (std::make_unique<CairoGraphicsDevice> (context))
{}

CairoOffscreenImage::~CairoOffscreenImage ()
{
	finishDrawing ();
	if (surface_)
		cairo_surface_destroy (surface_);
}

void CairoOffscreenImage::finishDrawing ()
{
	device_.reset ();
	if (context_)
	{
		cairo_destroy (context_);
		context_ = nullptr;
	}
	if (surface_)
		cairo_surface_flush (surface_);
}

int CairoOffscreenImage::width () const { return surface_ ? cairo_image_surface_get_width (surface_) : 0; }

int CairoOffscreenImage::height () const { return surface_ ? cairo_image_surface_get_height (surface_) : 0; }

std::vector<uint32_t> CairoOffscreenImage::pixels ()
{
	std::vector<uint32_t> out;
	if (!surface_)
		return out;
	cairo_surface_flush (surface_);
	const int w = width (), h = height ();
	const int stride = cairo_image_surface_get_stride (surface_);
	const unsigned char* data = cairo_image_surface_get_data (surface_);
	out.resize (static_cast<size_t> (w) * static_cast<size_t> (h));
	for (int row = 0; row < h; ++row)
		std::memcpy (&out[static_cast<size_t> (row) * static_cast<size_t> (w)],
		             data + static_cast<size_t> (row) * stride, static_cast<size_t> (w) * 4);
	return out;
}

bool CairoOffscreenImage::writePNG (const std::string& path)
{
	if (!surface_)
		return false;
	cairo_surface_flush (surface_);
	return cairo_surface_write_to_png (surface_, path.c_str ()) == CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* CairoOffscreenImage::releaseSurface ()
{
	finishDrawing ();
	cairo_surface_t* surface = surface_;
	surface_ = nullptr;
	return surface;
}

}  // namespace Cairo

std::unique_ptr<IOffscreenImage> createOffscreenImage (int width, int height)
{
	return Cairo::CairoOffscreenImage::create (width, height);
}

}  // namespace Platform
}  // namespace VSTGUI
