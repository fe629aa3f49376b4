// The per-user preset folder: made once per loaded module, on the first controller initialise.
#pragma once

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

}  // namespace k39::presets
