#include "presets/factorypresets.h"

#include <filesystem>
#include <system_error>

namespace k39::presets {

namespace fs = std::filesystem;

namespace {
// Our paths are UTF-8; a path made from a plain string would take the Windows code page instead.
fs::path utf8Path (const std::string& path) { return fs::u8path (path); }
}  // namespace

std::string factoryPresetFolder (const std::string& resourceFolder)
{
	return resourceFolder.empty () ? std::string () : (utf8Path (resourceFolder) / "presets").u8string ();
}

int offerFactoryPresets (const std::string& factoryFolder, const std::string& presetFolder)
{
	std::error_code ec;
	// Relative paths would depend on the host's working directory: not ours to read or write.
	const fs::path factory = utf8Path (factoryFolder), preset = utf8Path (presetFolder);
	if (!factory.is_absolute () || !preset.is_absolute () || !fs::is_directory (preset, ec))
		return 0;
	fs::directory_iterator entries (factory, ec);
	if (ec)
		return 0;
	int copied = 0;
	for (const fs::directory_entry& entry : entries)
	{
		const fs::path& source = entry.path ();
		if (source.extension () != ".k39" || !entry.is_regular_file (ec))
			continue;
		// skip_existing creates the target exclusively: an existing file (or one made meanwhile)
		// is left as it is.
		std::error_code copyError;
		if (fs::copy_file (source, preset / source.filename (), fs::copy_options::skip_existing, copyError))
			++copied;
	}
	return copied;
}

}  // namespace k39::presets
