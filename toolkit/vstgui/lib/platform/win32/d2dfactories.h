#pragma once
// The process's Direct2D, DirectWrite and WIC factories, made on first use on the UI thread.
#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

// nullptr when the system lacks the library (or COM cannot be used on this thread).
ID2D1Factory* d2dFactory ();
IDWriteFactory* dwriteFactory ();
IWICImagingFactory* wicFactory ();

// Drops the factories (and what the system keeps with them, such as a Direct3D device and its
// threads); the next use makes them again. For when nothing drawn with them is left: the module's
// last exit, which runs outside the system's loader lock, unlike the static destructors of an
// unloading module, and before a process ends, so that no device is torn down while it exits.
void releaseFactories ();

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
