/*
 * Keeps an image in memory that a D2DGraphicsDevice draws on and that can be read back as pixels
 * or saved as PNG. The target is put into drawing at creation and stays so until destruction.
 * Reading therefore goes through flush, which ends the drawing to bring the pixels into the bitmap
 * and begins it again at once.
 */
#include "d2doffscreenimage.h"
#include "d2dfactories.h"
#include "win32strings.h"

#include <cstring>

namespace VSTGUI {
namespace Platform {

using Microsoft::WRL::ComPtr;

namespace Win32 {

std::unique_ptr<D2DOffscreenImage> D2DOffscreenImage::create (int width, int height)
{
	IWICImagingFactory* wic = wicFactory ();
	ID2D1Factory* d2d = d2dFactory ();
	if (width <= 0 || height <= 0 || !wic || !d2d)
		return nullptr;
	// From here on a failure just drops the half-made image; drawing_ is still false, so its
	// destructor does not touch a missing target.
	std::unique_ptr<D2DOffscreenImage> image (new D2DOffscreenImage);
	image->width_ = width;
	image->height_ = height;
	if (FAILED (wic->CreateBitmap (static_cast<UINT> (width), static_cast<UINT> (height), GUID_WICPixelFormat32bppPBGRA,
	                               WICBitmapCacheOnLoad, image->bitmap_.GetAddressOf ())))
		return nullptr;
	// Drawn by the processor (what a WIC target always is), at 96 dots per inch: one unit a pixel.
	const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties (
	    D2D1_RENDER_TARGET_TYPE_SOFTWARE, D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
	    96.f, 96.f);
	if (FAILED (d2d->CreateWicBitmapRenderTarget (image->bitmap_.Get (), properties, image->target_.GetAddressOf ())))
		return nullptr;
	image->target_->BeginDraw ();
	image->target_->Clear (D2D1::ColorF (0, 0, 0, 0));
	image->drawing_ = true;
	// The device holds a bare pointer to the target and takes over its transform, still the
	// identity here, so one unit stays one pixel at a scale of 1.
	image->device_ = std::make_unique<D2DGraphicsDevice> (image->target_.Get ());
	return image;
}

D2DOffscreenImage::~D2DOffscreenImage ()
{
	device_.reset ();
	if (drawing_)
		target_->EndDraw ();
}

bool D2DOffscreenImage::flush ()
{
	if (!drawing_)
		return true;
	// Drawing errors surface only at EndDraw. Drawing begins again even after one, so the device
	// stays usable and the destructor's EndDraw keeps its partner.
	const bool ok = SUCCEEDED (target_->EndDraw ());
	target_->BeginDraw ();
	return ok;
}

void D2DOffscreenImage::clear (const CRect& pixels)
{
	// Relies on the device having put the base transform back after its last call. The aliased
	// clip gives hard edges, with no half-cleared pixels along them.
	target_->PushAxisAlignedClip (D2D1::RectF (static_cast<FLOAT> (pixels.left), static_cast<FLOAT> (pixels.top),
	                                           static_cast<FLOAT> (pixels.right), static_cast<FLOAT> (pixels.bottom)),
	                              D2D1_ANTIALIAS_MODE_ALIASED);
	target_->Clear (D2D1::ColorF (0, 0, 0, 0));
	target_->PopAxisAlignedClip ();
}

std::vector<uint32_t> D2DOffscreenImage::pixels ()
{
	std::vector<uint32_t> out;
	if (!flush ())
		return out;
	// Widened before multiplying: 50000 by 50000 pixels would overflow an int.
	out.resize (static_cast<size_t> (width_) * static_cast<size_t> (height_));
	const WICRect all{0, 0, width_, height_};
	// Rows are packed without padding, 400 bytes for a width of 100. The bytes B, G, R, A read as
	// 0xAARRGGBB in a little-endian uint32_t, with the colours still premultiplied. A failed copy
	// gives an empty vector.
	if (FAILED (bitmap_->CopyPixels (&all, static_cast<UINT> (width_) * 4, static_cast<UINT> (out.size () * 4),
	                                 reinterpret_cast<BYTE*> (out.data ()))))
		out.clear ();
	return out;
}

bool D2DOffscreenImage::writePNG (const std::string& path)
{
	IWICImagingFactory* wic = wicFactory ();
	if (!wic || !flush ())
		return false;
	ComPtr<IWICStream> stream;
	ComPtr<IWICBitmapEncoder> encoder;
	ComPtr<IWICBitmapFrameEncode> frame;
	ComPtr<IWICFormatConverter> straight;
	const std::wstring file = widen (path);
	// PNG holds straight alpha: the premultiplied pixels are converted on the way.
	WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
	// The order matters: SetPixelFormat may change format to one the encoder supports, and the
	// converter then aims at that. The frame must be committed before the encoder.
	if (FAILED (wic->CreateStream (stream.GetAddressOf ())) ||
	    FAILED (stream->InitializeFromFilename (file.c_str (), GENERIC_WRITE)) ||
	    FAILED (wic->CreateEncoder (GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf ())) ||
	    FAILED (encoder->Initialize (stream.Get (), WICBitmapEncoderNoCache)) ||
	    FAILED (encoder->CreateNewFrame (frame.GetAddressOf (), nullptr)) || FAILED (frame->Initialize (nullptr)) ||
	    FAILED (frame->SetSize (static_cast<UINT> (width_), static_cast<UINT> (height_))) ||
	    FAILED (frame->SetPixelFormat (&format)) || FAILED (wic->CreateFormatConverter (straight.GetAddressOf ())) ||
	    FAILED (straight->Initialize (bitmap_.Get (), format, WICBitmapDitherTypeNone, nullptr, 0.,
	                                  WICBitmapPaletteTypeCustom)) ||
	    FAILED (frame->WriteSource (straight.Get (), nullptr)) || FAILED (frame->Commit ()) ||
	    FAILED (encoder->Commit ()))
		return false;
	return true;
}

}  // namespace Win32

std::unique_ptr<IOffscreenImage> createOffscreenImage (int width, int height)
{
	return Win32::D2DOffscreenImage::create (width, height);
}

}  // namespace Platform
}  // namespace VSTGUI
