#pragma once
// What an editor learns of the display under its window on Windows: the scale the window's DPI
// asks for, and word when it changes. Plain types only, so the editor builds without windows.h.
#include <functional>

namespace VSTGUI {
namespace Platform {

class IPlatformFrame;

namespace Win32 {

// The window's DPI over 96; 0 when the frame is not a window of this platform.
double displayScaleOf (IPlatformFrame* frame);
// Called with the new scale when the window's DPI changes (moved to a monitor of another DPI, or
// the display settings changed); an empty function stops the calls.
void onDisplayScaleChanged (IPlatformFrame* frame, std::function<void (double)> listener);

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
