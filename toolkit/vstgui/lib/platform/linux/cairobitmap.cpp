#include "cairobitmap.h"

#include <cairo.h>

namespace VSTGUI {
namespace Platform {

namespace Cairo {

CairoBitmap::CairoBitmap (cairo_surface_t* surface)
    : surface_ (surface)
{}

CairoBitmap::~CairoBitmap () { cairo_surface_destroy (surface_); }

int CairoBitmap::width () const { return cairo_image_surface_get_width (surface_); }

int CairoBitmap::height () const { return cairo_image_surface_get_height (surface_); }

}  // namespace Cairo

namespace {
std::unique_ptr<IPlatformBitmap> adopt (cairo_surface_t* surface)
{
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	return std::make_unique<Cairo::CairoBitmap> (surface);
}
}  // namespace

std::unique_ptr<IPlatformBitmap> createBitmap (int width, int height)
{
	if (width <= 0 || height <= 0)
		return nullptr;
	return adopt (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height));
}

std::unique_ptr<IPlatformBitmap> loadBitmap (const std::string& path)
{
	return adopt (cairo_image_surface_create_from_png (path.c_str ()));
}

}  // namespace Platform
}  // namespace VSTGUI
