#pragma once
#include "vstguibase.h"
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CView;

// Draws a view and everything in it into a new image of its size times zoom (32-bit ARGB,
// transparent where nothing is drawn). The caller destroys the surface. nullptr on failure.
cairo_surface_t* renderViewToSurface (CView* view, double zoom = 1.);
// The same, written as a PNG file. A frame draws at its own zoom when zoom is 0.
bool renderViewToPNG (CView* view, const std::string& path, double zoom = 1.);

}  // namespace VSTGUI
