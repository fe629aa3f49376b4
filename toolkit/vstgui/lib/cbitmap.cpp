#include "cbitmap.h"
#include "platform/igraphicsdevice.h"

#include <cmath>
#include <cstdio>

namespace VSTGUI {

CBitmap::CBitmap (const CResourceDescription& desc)
    : resourceDesc (desc)
{
	std::string file = desc.path ();
	if (file.empty ())
		return;
	platformBitmap = Platform::loadBitmap (file);
	if (!platformBitmap)
	{
		std::fprintf (stderr, "[CBitmap] cannot load %s\n", file.c_str ());
		return;
	}
	size = CPoint (platformBitmap->width (), platformBitmap->height ());
}

CBitmap::CBitmap (CCoord width, CCoord height)
{
	int w = static_cast<int> (std::ceil (width)), h = static_cast<int> (std::ceil (height));
	platformBitmap = Platform::createBitmap (w, h);
	if (platformBitmap)
		size = CPoint (w, h);
}

CBitmap::~CBitmap () = default;

}  // namespace VSTGUI
