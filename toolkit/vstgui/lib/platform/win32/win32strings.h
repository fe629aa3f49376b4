#pragma once
// UTF-8 (the toolkit's text) to and from UTF-16 (the Windows calls' text).
#include <string>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

std::wstring widen (const std::string& utf8);    // invalid bytes become U+FFFD
std::string narrow (const std::wstring& utf16);  // unpaired surrogates become U+FFFD

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
