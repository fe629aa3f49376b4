#include "cbitmap.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>

namespace VSTGUI {

CBitmap::CBitmap (const CResourceDescription& desc)
    : resourceDesc (desc)
{
	std::string file = desc.path ();
	if (file.empty ())
		return;
	cairo_surface_t* s = cairo_image_surface_create_from_png (file.c_str ());
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		std::fprintf (stderr, "[CBitmap] cannot load %s\n", file.c_str ());
		return;
	}
	surface = s;
	size = CPoint (cairo_image_surface_get_width (s), cairo_image_surface_get_height (s));
}

CBitmap::CBitmap (CCoord width, CCoord height)
{
	int w = static_cast<int> (std::ceil (width)), h = static_cast<int> (std::ceil (height));
	if (w <= 0 || h <= 0)
		return;
	cairo_surface_t* s = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		return;
	}
	surface = s;
	size = CPoint (w, h);
}

CBitmap::~CBitmap ()
{
	if (surface)
		cairo_surface_destroy (surface);
}

}  // namespace VSTGUI
