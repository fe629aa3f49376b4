// The preset folder on Windows: under the user's profile folder, as the shell reports it now.
// Paths are kept in UTF-8 like on the other systems and handed to Windows in UTF-16 through the
// wide-character calls, so user names outside ASCII work whatever the system's code page.
#include "presets/presetfolder.h"

#include "shared/messagetext.h"

#include <windows.h>

#include <shlobj.h>

namespace k39::presets {

namespace {

std::wstring toWide (const std::string& path)
{
	// UTF-16 never needs more units than UTF-8 has bytes.
	std::u16string wide (path.size () + 1, u'\0');
	wide.resize (utf8ToUtf16 (path.c_str (), wide.data (), wide.size ()));
	return std::wstring (wide.begin (), wide.end ());
}

bool isDirectory (const std::string& path)
{
	const DWORD attributes = GetFileAttributesW (toWide (path).c_str ());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool makeDirectory (const std::string& path)
{
	return CreateDirectoryW (toWide (path).c_str (), nullptr) != 0 || isDirectory (path);
}

}  // namespace

bool presetFolders (PresetFolders& folders)
{
	wchar_t profile[MAX_PATH] = {};
	if (SHGetFolderPathW (nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile) != S_OK || profile[0] == 0)
		return false;
	static_assert (sizeof (wchar_t) == sizeof (char16_t), "Windows wide characters are UTF-16 units");
	folders.maker = utf16ToUtf8 (reinterpret_cast<const char16_t*> (profile)) + "\\Tavlen";
	folders.product = folders.maker + "\\K39";
	folders.preset = folders.product + "\\preset";
	return true;
}

bool ensurePresetFolder (const PresetFolders& folders)
{
	for (const std::string* folder : {&folders.maker, &folders.product, &folders.preset})
	{
		if (isDirectory (*folder))
			continue;
		if (!makeDirectory (*folder))
			return false;
	}
	return true;
}

}  // namespace k39::presets
