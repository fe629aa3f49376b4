#include "editor/drawinglibraries.h"

#include <initializer_list>

#ifdef __linux__
#include <dlfcn.h>
#endif
#ifdef _WIN32
#include "vstgui/lib/platform/win32/d2dfactories.h"
#endif

namespace k39 {

void keepDrawingLibrariesLoaded ()
{
#ifdef __linux__
	// Already loaded as the module's dependencies: these calls only mark them to stay.
	for (const char* library : {"libpixman-1.so.0", "libcairo.so.2", "libfontconfig.so.1", "libfreetype.so.6"})
		dlopen (library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

void releaseDrawingResources ()
{
#ifdef _WIN32
	VSTGUI::Platform::Win32::releaseFactories ();
#endif
}

}  // namespace k39
