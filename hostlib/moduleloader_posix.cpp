// Loading a module on Linux: dlopen of Contents/<platform folder>/<name>.so, ModuleEntry with the
// handle.
#include "hostlib/moduleloader.h"

#include <dlfcn.h>

namespace k39::host::loader {

const char* const kSeparators = "/";
const char* const kEntryName = "ModuleEntry";
const char* const kExitName = "ModuleExit";

std::string binaryPath (const std::string& bundle, const std::string& name)
{
	return bundle + "/Contents/" K39_BUNDLE_PLATFORM_FOLDER "/" + name + ".so";
}

void* open (const std::string& path, std::string& error)
{
	void* handle = dlopen (path.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!handle)
	{
		const char* message = dlerror ();
		error = "cannot load " + path + ": " + (message ? message : "unknown error");
	}
	return handle;
}

void* symbol (void* handle, const char* name) { return dlsym (handle, name); }

void close (void* handle) { dlclose (handle); }

bool callEntry (void* entry, void* handle)
{
	using EntryProc = bool (*) (void*);
	return reinterpret_cast<EntryProc> (entry) (handle);
}

}  // namespace k39::host::loader
