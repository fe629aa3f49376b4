#pragma once
// The value syntax of UI description attributes: locale-independent numbers, "x, y" pairs and
// "#rrggbb[aa]" colours, each of the whole (trimmed) text.
#include "../lib/ccolor.h"

#include <string>

namespace VSTGUI {
namespace UIValueParsing {

std::string trim (const std::string& s);
bool parseDouble (const std::string& text, double& out);
bool parseInt (const std::string& text, int32& out);
bool parsePair (const std::string& text, double& a, double& b);
bool parseHexColor (const std::string& text, CColor& color);

}  // namespace UIValueParsing
}  // namespace VSTGUI
