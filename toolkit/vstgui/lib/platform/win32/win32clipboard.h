#pragma once
// The Windows clipboard's plain text (CF_TEXT): 8-bit text in a zero-terminated global block.
#include <cstddef>
#include <string>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

// The size of the block a text is handed over in; longer texts are cut to one byte less.
constexpr size_t kClipboardBlockBytes = 10000;

// Replaces the clipboard's content with the text. False, with the clipboard untouched, when
// the block cannot be allocated or locked; false too when the clipboard is busy or refuses it.
bool writeClipboardText (const std::string& text);
// The clipboard's text up to its terminating zero (and never past its block). False, with text
// untouched, when the clipboard holds no text or its block cannot be locked.
bool readClipboardText (std::string& text);

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
