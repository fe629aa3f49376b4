// Reads a .k39 preset file into parameter settings for the renderer.
#pragma once

#include "tools/render/options.h"

#include <string>
#include <vector>

namespace k39::render {

// The seven values of the preset at `path`, in preset order and limited to [0, 1]. False with an
// error for a file that cannot be read, is 10,000 bytes or longer, or is not an accepted preset.
bool readPresetFile (const std::string& path, std::vector<ParameterSetting>& settings, std::string& error);

}  // namespace k39::render
