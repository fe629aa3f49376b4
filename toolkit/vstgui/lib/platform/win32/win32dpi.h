#pragma once
// The DPI of the editor's window. The functions come from user32 at run time: systems before
// per-monitor DPI (and wine before it) lack them, and the module must still load there.
#include <windows.h>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

constexpr UINT kDefaultDpi = 96;  // the DPI at which the editor's pixels are the screen's

// Gives the calling thread another DPI awareness for as long as it lives, then gives the thread
// back its own: the host's thread keeps the awareness it had. Nothing changes where the system
// offers no thread awareness.
class ScopedDpiAwareness
{
public:
	// Per-monitor aware (the second version where the system has it, else the first), for a
	// window about to be made: the window keeps it.
	ScopedDpiAwareness ();
	// The awareness of the window, so that sizes and positions given to it are in its own pixels
	// (a thread of another awareness has them scaled by the system).
	explicit ScopedDpiAwareness (HWND window);
	~ScopedDpiAwareness ();
	ScopedDpiAwareness (const ScopedDpiAwareness&) = delete;
	ScopedDpiAwareness& operator= (const ScopedDpiAwareness&) = delete;

private:
	DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

// The DPI the system gives the window: its monitor's for a per-monitor aware window, the
// system's for a system aware one, 96 for an unaware one (the system scales it up itself).
UINT windowDpi (HWND window);

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
