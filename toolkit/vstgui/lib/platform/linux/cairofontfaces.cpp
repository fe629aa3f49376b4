#include "cairofontfaces.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <map>

namespace VSTGUI {
namespace Platform {
namespace Cairo {

cairo_font_face_t* fontFaceFor (const std::string& family, int32 style)
{
	static std::map<std::string, cairo_font_face_t*> cache;
	std::string key = family + '\n' + std::to_string (style & (kBoldFace | kItalicFace));
	auto it = cache.find (key);
	if (it != cache.end ())
		return it->second;
	cairo_font_face_t* face = nullptr;
	if (FcPattern* pattern = FcPatternCreate ())
	{
		FcPatternAddString (pattern, FC_FAMILY,
		                    reinterpret_cast<const FcChar8*> (family.empty () ? "sans-serif" : family.c_str ()));
		FcPatternAddInteger (pattern, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
		FcPatternAddInteger (pattern, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
		FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
		FcDefaultSubstitute (pattern);
		FcResult result = FcResultNoMatch;
		if (FcPattern* match = FcFontMatch (nullptr, pattern, &result))
		{
			face = cairo_ft_font_face_create_for_pattern (match);
			FcPatternDestroy (match);
		}
		FcPatternDestroy (pattern);
	}
	if (face && cairo_font_face_status (face) != CAIRO_STATUS_SUCCESS)
	{
		cairo_font_face_destroy (face);
		face = nullptr;
	}
	cache[key] = face;  // a null entry falls back to cairo's own selection
	return face;
}

}  // namespace Cairo
}  // namespace Platform
}  // namespace VSTGUI
