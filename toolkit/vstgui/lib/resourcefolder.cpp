#include "vstguibase.h"

#include "platform/platformmodule.h"

namespace VSTGUI {

namespace {
std::string& resourceFolder ()
{
	static std::string folder;
	return folder;
}
}  // namespace

void setResourceFolder (const std::string& path) { resourceFolder () = path; }

const std::string& getResourceFolder () { return resourceFolder (); }

bool setResourceFolderFromModuleAddress (const void* addressInModule)
{
	if (!addressInModule)
		return false;
	const std::string file = Platform::moduleFileContaining (addressInModule);
	const char* separators = Platform::pathSeparators ();
	const auto slash = file.find_last_of (separators);
	if (slash == std::string::npos)
		return false;
	const std::string archFolder = file.substr (0, slash);  // .../Contents/<architecture folder>
	const auto up = archFolder.find_last_of (separators);
	if (up == std::string::npos)
		return false;
	setResourceFolder (archFolder.substr (0, up + 1) + "Resources");
	return true;
}

}  // namespace VSTGUI
