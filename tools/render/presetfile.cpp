#include "tools/render/presetfile.h"

#include "presets/presettext.h"

#include <cstdio>
#include <vector>

namespace k39::render {

bool readPresetFile (const std::string& path, std::vector<ParameterSetting>& settings, std::string& error)
{
	std::FILE* file = std::fopen (path.c_str (), "rb");
	if (!file)
	{
		error = "cannot open the preset file " + path;
		return false;
	}
	// One byte more than a preset may hold tells a file that is too long.
	std::vector<char> text (presets::kTextCapacity);
	const size_t length = std::fread (text.data (), 1, text.size (), file);
	const bool readError = std::ferror (file) != 0;
	std::fclose (file);
	if (readError)
	{
		error = "cannot read the preset file " + path;
		return false;
	}
	if (length >= presets::kTextCapacity)
	{
		error = path + " is too long for a preset (10,000 bytes or more)";
		return false;
	}
	char codeWord[presets::kCodeWordSize];
	float version = 0;
	float values[presets::kValueSlots];
	if (!presets::scanPresetText (text.data (), length, codeWord, version, values))
	{
		error = path + " is not a K39 preset";
		return false;
	}
	presets::forEachPresetValue (values, [&] (ParamTag tag, double value) { settings.push_back ({tag, value}); });
	return true;
}

}  // namespace k39::render
