#pragma once
// Font faces resolved through fontconfig, one per family and style, kept for the process.
#include "../../cfont.h"

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace VSTGUI {
namespace Platform {
namespace Cairo {

// nullptr when fontconfig finds nothing: cairo's own selection is used then.
cairo_font_face_t* fontFaceFor (const std::string& family, int32 style);

}  // namespace Cairo
}  // namespace Platform
}  // namespace VSTGUI
