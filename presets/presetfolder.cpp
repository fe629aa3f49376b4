#include "presets/presetfolder.h"

#include <cstdlib>

#if defined(_WIN32)
#include <direct.h>
#include <shlobj.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace k39::presets {

namespace {

bool isDirectory (const std::string& path)
{
#if defined(_WIN32)
	struct _stat info;
	return _stat (path.c_str (), &info) == 0 && (info.st_mode & _S_IFDIR) != 0;
#else
	struct stat info;
	return ::stat (path.c_str (), &info) == 0 && S_ISDIR (info.st_mode);
#endif
}

bool makeDirectory (const std::string& path)
{
#if defined(_WIN32)
	return _mkdir (path.c_str ()) == 0 || isDirectory (path);
#else
	return ::mkdir (path.c_str (), 0777) == 0 || isDirectory (path);
#endif
}

bool isAbsolute (const char* path) { return path && path[0] == '/'; }

#if !defined(_WIN32) && !defined(__APPLE__)
// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share. Relative values are not
// usable (they would land in the host's working directory).
bool userDataFolder (std::string& base)
{
	const char* xdg = std::getenv ("XDG_DATA_HOME");
	if (isAbsolute (xdg))
	{
		base = xdg;
		return true;
	}
	const char* home = std::getenv ("HOME");
	if (!isAbsolute (home) || !isDirectory (home))
		return false;
	base = std::string (home) + "/.local/share";
	return true;
}
#endif

}  // namespace

bool presetFolders (PresetFolders& folders)
{
#if defined(_WIN32)
	char profile[MAX_PATH] = {};
	if (SHGetFolderPathA (nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile) != S_OK)
		return false;
	folders.maker = std::string (profile) + "\\Tavlen";
	folders.product = folders.maker + "\\K39";
	folders.preset = folders.product + "\\preset";
#elif defined(__APPLE__)
	folders.maker = "/Users/Shared/Tavlen";
	folders.product = folders.maker + "/K39";
	folders.preset = folders.product + "/preset";
#else
	std::string base;
	if (!userDataFolder (base))
		return false;
	folders.maker = base + "/Tavlen";
	folders.product = folders.maker + "/K39";
	folders.preset = folders.product + "/preset";
#endif
	return true;
}

bool ensurePresetFolder (const PresetFolders& folders)
{
#if !defined(_WIN32) && !defined(__APPLE__)
	// The default data folder may not exist yet on a new account: make it the way the user's
	// desktop would.
	const std::string base = folders.maker.substr (0, folders.maker.rfind ('/'));
	const char* home = std::getenv ("HOME");
	if (home && base == std::string (home) + "/.local/share" && !isDirectory (base))
	{
		makeDirectory (std::string (home) + "/.local");
		makeDirectory (base);
	}
#endif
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
