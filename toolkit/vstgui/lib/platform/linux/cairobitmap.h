#pragma once
// A bitmap as a cairo image surface (32-bit premultiplied ARGB).
#include "../igraphicsdevice.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {
namespace Platform {
namespace Cairo {

class CairoBitmap final : public IPlatformBitmap
{
public:
	explicit CairoBitmap (cairo_surface_t* surface);  // takes the reference
	~CairoBitmap () override;
	CairoBitmap (const CairoBitmap&) = delete;
	CairoBitmap& operator= (const CairoBitmap&) = delete;

	int width () const override;
	int height () const override;
	cairo_surface_t* surface () const { return surface_; }

private:
	cairo_surface_t* surface_;
};

}  // namespace Cairo
}  // namespace Platform
}  // namespace VSTGUI
