#pragma once
#include "cpoint.h"
#include "cresourcedescription.h"

#include <memory>

namespace VSTGUI {

namespace Platform {
class IPlatformBitmap;
}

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
	bool isLoaded () const { return platformBitmap != nullptr; }
	const CResourceDescription& getResourceDescription () const { return resourceDesc; }
	Platform::IPlatformBitmap* getPlatformBitmap () const { return platformBitmap.get (); }

private:
	CResourceDescription resourceDesc;
	std::unique_ptr<Platform::IPlatformBitmap> platformBitmap;
	CPoint size;
};

}  // namespace VSTGUI
