#include "editor/drawinglibraries.h"

#include <initializer_list>

#ifdef __linux__
#include <dlfcn.h>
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

}  // namespace k39
