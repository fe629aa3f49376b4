#pragma once
#include "vstguibase.h"
#include <string>

namespace VSTGUI {

enum CTxtFace
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4,
};

// Description of a font: family name, size in points (pixels at zoom 1) and style bits.
// The family is resolved by the platform's font system when text is drawn.
class CFontDesc : public CBaseObject
{
public:
	CFontDesc (UTF8StringPtr name = nullptr, const CCoord& size = 0, const int32 style = 0)
	    : name (name ? name : "")
	    , size (size)
	    , style (style)
	{}
	const UTF8String& getName () const { return name; }
	const CCoord& getSize () const { return size; }
	const int32& getStyle () const { return style; }
	void setName (UTF8StringPtr n) { name = UTF8String (n); }
	void setSize (CCoord s) { size = s; }
	void setStyle (int32 s) { style = s; }
	bool operator== (const CFontDesc& o) const { return name == o.name && size == o.size && style == o.style; }

private:
	UTF8String name;
	CCoord size;
	int32 style;
};
using CFontRef = CFontDesc*;

extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

}  // namespace VSTGUI
