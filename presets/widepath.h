// Windows only: our paths are UTF-8; Windows takes them in UTF-16 through its wide-character
// calls, which work for every name, whatever the system's code page.
#pragma once

#include "shared/messagetext.h"

#include <string>

namespace k39::presets {

inline std::wstring widePath (const std::string& utf8)
{
	static_assert (sizeof (wchar_t) == sizeof (char16_t), "Windows wide characters are UTF-16 units");
	// UTF-16 never needs more units than UTF-8 has bytes.
	std::u16string wide (utf8.size () + 1, u'\0');
	wide.resize (utf8ToUtf16 (utf8.c_str (), wide.data (), wide.size ()));
	return std::wstring (wide.begin (), wide.end ());
}

}  // namespace k39::presets
