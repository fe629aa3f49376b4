#include "cresourcedescription.h"
#include "platform/platformmodule.h"

#include <cstdio>

namespace VSTGUI {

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
	if (Platform::isAbsolutePath (file) || getResourceFolder ().empty ())
		return file;
	return getResourceFolder () + "/" + file;
}

}  // namespace VSTGUI
