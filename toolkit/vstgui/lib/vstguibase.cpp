#include "vstguibase.h"
#include "cresourcedescription.h"

#include <dlfcn.h>
#include <cstdio>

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
	Dl_info info{};
	if (!addressInModule || dladdr (addressInModule, &info) == 0 || !info.dli_fname)
		return false;
	std::string file = info.dli_fname;
	auto slash = file.rfind ('/');
	if (slash == std::string::npos)
		return false;
	std::string archFolder = file.substr (0, slash);  // .../Contents/x86_64-linux
	auto up = archFolder.rfind ('/');
	if (up == std::string::npos)
		return false;
	setResourceFolder (archFolder.substr (0, up) + "/Resources");
	return true;
}

std::string CResourceDescription::fileName () const
{
	if (type == kStringType)
		return name;
	if (type == kIntegerType && id >= 0)
	{
		char buffer[32];
		std::snprintf (buffer, sizeof (buffer), "bmp%05d.png", static_cast<int> (id));
		return buffer;
	}
	return {};
}

std::string CResourceDescription::path () const
{
	std::string file = fileName ();
	if (file.empty ())
		return {};
	if (file[0] == '/' || getResourceFolder ().empty ())
		return file;
	return getResourceFolder () + "/" + file;
}

}  // namespace VSTGUI
