// The preset folder on Windows: under the user's profile folder, as the shell reports it now.
// Paths are kept in UTF-8 like on the other systems and handed to Windows in UTF-16 through the
// wide-character calls, so user names outside ASCII work whatever the system's code page.
#include "presets/presetfolder.h"

#include "presets/widepath.h"
#include "shared/messagetext.h"

#include <windows.h>

#include <shlobj.h>

namespace k39::presets {

namespace {

bool isDirectory (const std::string& path)
{
	const DWORD attributes = GetFileAttributesW (widePath (path).c_str ());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool makeDirectory (const std::string& path)
{
	return CreateDirectoryW (widePath (path).c_str (), nullptr) != 0 || isDirectory (path);
}

}  // namespace

bool presetFolders (PresetFolders& folders)
{
	wchar_t profile[MAX_PATH] = {};
	if (SHGetFolderPathW (nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile) != S_OK || profile[0] == 0)
		return false;
	folders.maker = utf16ToUtf8 (reinterpret_cast<const char16_t*> (profile)) + "\\Tavlen";
	folders.product = folders.maker + "\\K39";
	folders.preset = folders.product + "\\preset";
	return true;
}

bool ensurePresetFolder (const PresetFolders& folders)
{
	return makeFoldersInOrder (folders, isDirectory, makeDirectory);
}

}  // namespace k39::presets
