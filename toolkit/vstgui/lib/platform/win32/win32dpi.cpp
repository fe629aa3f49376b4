#include "win32dpi.h"

namespace VSTGUI {
namespace Platform {
namespace Win32 {

namespace {
using SetThreadDpiAwarenessContextFn = DPI_AWARENESS_CONTEXT (WINAPI*) (DPI_AWARENESS_CONTEXT);
using GetDpiForWindowFn = UINT (WINAPI*) (HWND);
using GetWindowDpiAwarenessContextFn = DPI_AWARENESS_CONTEXT (WINAPI*) (HWND);

// The awareness contexts by their documented values, newest first.
const DPI_AWARENESS_CONTEXT kPerMonitorV2 = reinterpret_cast<DPI_AWARENESS_CONTEXT> (static_cast<INT_PTR> (-4));
const DPI_AWARENESS_CONTEXT kPerMonitor = reinterpret_cast<DPI_AWARENESS_CONTEXT> (static_cast<INT_PTR> (-3));

// Through void*: FARPROC converts to no other function type without a warning.
void* user32Function (const char* name)
{
	HMODULE user32 = GetModuleHandleW (L"user32.dll");
	return user32 ? reinterpret_cast<void*> (GetProcAddress (user32, name)) : nullptr;
}

SetThreadDpiAwarenessContextFn setThreadDpiAwarenessContext ()
{
	static const auto function =
	    reinterpret_cast<SetThreadDpiAwarenessContextFn> (user32Function ("SetThreadDpiAwarenessContext"));
	return function;
}

GetWindowDpiAwarenessContextFn getWindowDpiAwarenessContext ()
{
	static const auto function =
	    reinterpret_cast<GetWindowDpiAwarenessContextFn> (user32Function ("GetWindowDpiAwarenessContext"));
	return function;
}

GetDpiForWindowFn getDpiForWindow ()
{
	static const auto function = reinterpret_cast<GetDpiForWindowFn> (user32Function ("GetDpiForWindow"));
	return function;
}
}  // namespace

ScopedDpiAwareness::ScopedDpiAwareness ()
{
	if (auto set = setThreadDpiAwarenessContext ())
	{
		// Refused (null) where the system does not know the context.
		previous_ = set (kPerMonitorV2);
		if (!previous_)
			previous_ = set (kPerMonitor);
	}
}

ScopedDpiAwareness::ScopedDpiAwareness (HWND window)
{
	auto set = setThreadDpiAwarenessContext ();
	auto get = getWindowDpiAwarenessContext ();
	if (set && get)
	{
		if (DPI_AWARENESS_CONTEXT own = get (window))
			previous_ = set (own);
	}
}

ScopedDpiAwareness::~ScopedDpiAwareness ()
{
	if (previous_)
		setThreadDpiAwarenessContext () (previous_);
}

UINT windowDpi (HWND window)
{
	UINT dpi = 0;
	if (auto get = getDpiForWindow ())
		dpi = get (window);
	else if (HDC dc = GetDC (window))
	{
		// Before per-monitor DPI: the DPI the system shows this process.
		dpi = static_cast<UINT> (GetDeviceCaps (dc, LOGPIXELSX));
		ReleaseDC (window, dc);
	}
	return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
