// The per-user preset folder: made once per loaded module, on the first controller initialise.
#pragma once

#include <initializer_list>
#include <string>

namespace k39::presets {

struct PresetFolders
{
	std::string maker;    // .../Tavlen
	std::string product;  // .../Tavlen/K39
	std::string preset;   // .../Tavlen/K39/preset
};

// The folders for the current user, or false when the user's area cannot be determined (then
// nothing may be created: never relative to the working directory).
bool presetFolders (PresetFolders& folders);

// Makes sure the three folders exist, creating them in order; stops silently at the first one
// that cannot be created. Returns true when the preset folder exists afterwards.
bool ensurePresetFolder (const PresetFolders& folders);

// The walk both systems share: each folder in order is kept if it exists, else made; the first
// one that cannot be made ends it with false.
template <typename IsDirectory, typename MakeDirectory>
bool makeFoldersInOrder (const PresetFolders& folders, IsDirectory isDirectory, MakeDirectory makeDirectory)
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
