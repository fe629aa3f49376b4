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

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
