#include "crendertopng.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "cview.h"

#include <cairo.h>
#include <cmath>

namespace VSTGUI {

cairo_surface_t* renderViewToSurface (CView* view, double zoom)
{
	if (!view)
		return nullptr;
	if (!(zoom > 0))
	{
		auto* frame = dynamic_cast<CFrame*> (view);
		zoom = frame ? frame->getZoom () : 1.;
	}
	CRect size = view->getViewSize ();
	int w = static_cast<int> (std::ceil (size.getWidth () * zoom - 1e-9));
	int h = static_cast<int> (std::ceil (size.getHeight () * zoom - 1e-9));
	if (w <= 0 || h <= 0 || w > 32767 || h > 32767)
		return nullptr;
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	cairo_t* cr = cairo_create (surface);
	{
		SharedPointer<CView> guard (view);
		CDrawContext context (cr, CRect (0, 0, size.getWidth (), size.getHeight ()), zoom);
		// The view's rectangle is in its parent's coordinates: move it to the image's origin.
		context.pushTransform (CGraphicsTransform ().translate (-size.left, -size.top));
		context.setClipRect (size);
		view->drawRect (&context, size);
		context.popTransform ();
	}
	cairo_destroy (cr);
	cairo_surface_flush (surface);
	return surface;
}

bool renderViewToPNG (CView* view, const std::string& path, double zoom)
{
	cairo_surface_t* surface = renderViewToSurface (view, zoom);
	if (!surface)
		return false;
	bool ok = cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return ok;
}

}  // namespace VSTGUI
