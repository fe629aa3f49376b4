#pragma once
// Views drawn into cairo image surfaces, for the Linux tests and tools that read them with cairo.
#include "../../crendertopng.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

// Draws a view and everything in it into a new image of its size times zoom (32-bit ARGB,
// transparent where nothing is drawn). The caller destroys the surface. nullptr on failure.
cairo_surface_t* renderViewToSurface (CView* view, double zoom = 1.);

}  // namespace VSTGUI
