#include "cairorender.h"
#include "cairooffscreenimage.h"

namespace VSTGUI {

cairo_surface_t* renderViewToSurface (CView* view, double zoom)
{
	int width = 0, height = 0;
	if (!viewImageSize (view, zoom, width, height))
		return nullptr;
	auto image = Platform::Cairo::CairoOffscreenImage::create (width, height);
	if (!image)
		return nullptr;
	drawViewToDevice (view, image->device (), zoom);
	return image->releaseSurface ();
}

}  // namespace VSTGUI
