#pragma once
#include "cpoint.h"
#include "cresourcedescription.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

// A picture in memory (32-bit premultiplied ARGB), loaded from a PNG resource or made empty.
class CBitmap : public CBaseObject
{
public:
	explicit CBitmap (const CResourceDescription& desc);
	CBitmap (CCoord width, CCoord height);
	~CBitmap () override;
	CBitmap (const CBitmap&) = delete;
	CBitmap& operator= (const CBitmap&) = delete;

	CCoord getWidth () const { return size.x; }
	CCoord getHeight () const { return size.y; }
	CPoint getSize () const { return size; }
	bool isLoaded () const { return surface != nullptr; }
	const CResourceDescription& getResourceDescription () const { return resourceDesc; }
	cairo_surface_t* getSurface () const { return surface; }

private:
	CResourceDescription resourceDesc;
	cairo_surface_t* surface{nullptr};
	CPoint size;
};

}  // namespace VSTGUI
