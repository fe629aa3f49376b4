// The factory presets that ship in the bundle, offered in the user's preset folder.
#pragma once

#include <string>

namespace k39::presets {

// The folder of factory presets inside the bundle, from the bundle's resource folder
// (<bundle>/Contents/Resources); empty when that is unknown.
std::string factoryPresetFolder (const std::string& resourceFolder);

// Copies each .k39 file of `factoryFolder` into `presetFolder` unless the user already has a file
// of that name there: a user's file is never replaced, whatever it holds. Returns the number of
// files copied; a missing or relative folder on either side copies nothing (and creates nothing).
int offerFactoryPresets (const std::string& factoryFolder, const std::string& presetFolder);

}  // namespace k39::presets
