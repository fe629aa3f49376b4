#include "d2dbitmap.h"
#include "d2dfactories.h"
#include "win32strings.h"

namespace VSTGUI {
namespace Platform {

using Microsoft::WRL::ComPtr;

namespace Win32 {

D2DBitmap::D2DBitmap (ComPtr<IWICBitmap> bitmap)
    : bitmap_ (std::move (bitmap))
{
	UINT w = 0, h = 0;
	bitmap_->GetSize (&w, &h);
	width_ = static_cast<int> (w);
	height_ = static_cast<int> (h);
}

ID2D1Bitmap* D2DBitmap::onTarget (ID2D1RenderTarget* target, uint64_t deviceSerial) const
{
	if (cached_ && cachedSerial_ == deviceSerial)
		return cached_.Get ();
	cached_.Reset ();
	if (FAILED (target->CreateBitmapFromWicBitmap (bitmap_.Get (), nullptr, cached_.GetAddressOf ())))
		return nullptr;
	cachedSerial_ = deviceSerial;
	return cached_.Get ();
}

}  // namespace Win32

std::unique_ptr<IPlatformBitmap> createBitmap (int width, int height)
{
	IWICImagingFactory* wic = Win32::wicFactory ();
	if (width <= 0 || height <= 0 || !wic)
		return nullptr;
	ComPtr<IWICBitmap> bitmap;
	if (FAILED (wic->CreateBitmap (static_cast<UINT> (width), static_cast<UINT> (height), GUID_WICPixelFormat32bppPBGRA,
	                               WICBitmapCacheOnLoad, bitmap.GetAddressOf ())))
		return nullptr;
	return std::make_unique<Win32::D2DBitmap> (bitmap);
}

std::unique_ptr<IPlatformBitmap> loadBitmap (const std::string& path)
{
	IWICImagingFactory* wic = Win32::wicFactory ();
	if (!wic)
		return nullptr;
	ComPtr<IWICBitmapDecoder> decoder;
	ComPtr<IWICBitmapFrameDecode> frame;
	ComPtr<IWICFormatConverter> converter;
	ComPtr<IWICBitmap> bitmap;
	const std::wstring file = Win32::widen (path);
	GUID container{};
	// Only PNG files are bitmaps, as on the other platforms.
	if (FAILED (wic->CreateDecoderFromFilename (file.c_str (), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
	                                            decoder.GetAddressOf ())) ||
	    FAILED (decoder->GetContainerFormat (&container)) || !IsEqualGUID (container, GUID_ContainerFormatPng) ||
	    FAILED (decoder->GetFrame (0, frame.GetAddressOf ())) ||
	    FAILED (wic->CreateFormatConverter (converter.GetAddressOf ())) ||
	    FAILED (converter->Initialize (frame.Get (), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
	                                   0., WICBitmapPaletteTypeCustom)) ||
	    FAILED (wic->CreateBitmapFromSource (converter.Get (), WICBitmapCacheOnLoad, bitmap.GetAddressOf ())))
		return nullptr;
	return std::make_unique<Win32::D2DBitmap> (bitmap);
}

}  // namespace Platform
}  // namespace VSTGUI
