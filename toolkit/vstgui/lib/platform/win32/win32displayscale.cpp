/*
 * Passes display scale calls on to the Win32Frame behind a platform frame; with a null or other
 * frame, the scale is 0 and the listener is dropped.
 */
#include "win32displayscale.h"
#include "win32frame.h"

namespace VSTGUI {
namespace Platform {
namespace Win32 {

double displayScaleOf (IPlatformFrame* frame)
{
	auto* window = dynamic_cast<Win32Frame*> (frame);
	return window ? window->displayScale () : 0.;
}

void onDisplayScaleChanged (IPlatformFrame* frame, std::function<void (double)> listener)
{
	if (auto* window = dynamic_cast<Win32Frame*> (frame))
		window->setDisplayScaleListener (std::move (listener));
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
