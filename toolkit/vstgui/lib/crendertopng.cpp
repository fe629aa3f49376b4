#include "crendertopng.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "cview.h"
#include "platform/igraphicsdevice.h"

#include <cmath>

namespace VSTGUI {

bool viewImageSize (CView* view, double& zoom, int& width, int& height)
{
	if (!view)
		return false;
	if (!(zoom > 0))
	{
		auto* frame = dynamic_cast<CFrame*> (view);
		zoom = frame ? frame->getZoom () : 1.;
	}
	const CRect size = view->getViewSize ();
	width = static_cast<int> (std::ceil (size.getWidth () * zoom - 1e-9));
	height = static_cast<int> (std::ceil (size.getHeight () * zoom - 1e-9));
	return width > 0 && height > 0 && width <= 32767 && height <= 32767;
}

void drawViewToDevice (CView* view, Platform::IGraphicsDevice& device, double zoom)
{
	SharedPointer<CView> guard (view);
	const CRect size = view->getViewSize ();
	CDrawContext context (device, CRect (0, 0, size.getWidth (), size.getHeight ()), zoom);
	// The view's rectangle is in its parent's coordinates: move it to the image's origin.
	context.pushTransform (CGraphicsTransform ().translate (-size.left, -size.top));
	context.setClipRect (size);
	view->drawRect (&context, size);
	context.popTransform ();
}

namespace {
std::unique_ptr<Platform::IOffscreenImage> renderView (CView* view, double zoom)
{
	int width = 0, height = 0;
	if (!viewImageSize (view, zoom, width, height))
		return nullptr;
	auto image = Platform::createOffscreenImage (width, height);
	if (image)
		drawViewToDevice (view, image->device (), zoom);
	return image;
}
}  // namespace

bool renderViewToPNG (CView* view, const std::string& path, double zoom)
{
	auto image = renderView (view, zoom);
	return image && image->writePNG (path);
}

bool renderViewToPixels (CView* view, int& width, int& height, std::vector<uint32_t>& pixels, double zoom)
{
	auto image = renderView (view, zoom);
	if (!image)
		return false;
	width = image->width ();
	height = image->height ();
	pixels = image->pixels ();
	return true;
}

}  // namespace VSTGUI
