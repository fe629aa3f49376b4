#pragma once
// Views drawn off screen: into a graphics device, a PNG file or a buffer of pixels.
#include "vstguibase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI {

class CView;
namespace Platform {
class IGraphicsDevice;
}

// The image size of a view at a zoom; a zoom of 0 or less becomes a frame's own zoom (1 for other
// views). False when the image would be empty or wider or taller than 32767 pixels.
bool viewImageSize (CView* view, double& zoom, int& width, int& height);
// Draws a view and everything in it into the device, the view's top left corner at its origin.
void drawViewToDevice (CView* view, Platform::IGraphicsDevice& device, double zoom);

// The view drawn at the zoom (transparent where nothing is drawn), written as a PNG file.
bool renderViewToPNG (CView* view, const std::string& path, double zoom = 1.);
// The same as pixels, row by row, each 0xAARRGGBB premultiplied.
bool renderViewToPixels (CView* view, int& width, int& height, std::vector<uint32_t>& pixels, double zoom = 1.);

}  // namespace VSTGUI
