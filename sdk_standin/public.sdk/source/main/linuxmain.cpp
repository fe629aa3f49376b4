// Module entry points of a Linux VST 3 module: the host calls ModuleEntry after dlopen and
// ModuleExit before dlclose.
#include "public.sdk/source/main/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

void* moduleHandle = nullptr;

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	if (Steinberg::ModuleInit::entryCount () == 0)
		moduleHandle = sharedLibraryHandle;
	return Steinberg::ModuleInit::enter ();
}

SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	const bool ok = Steinberg::ModuleInit::leave ();
	if (ok && Steinberg::ModuleInit::entryCount () == 0)
		moduleHandle = nullptr;
	return ok;
}

}  // extern "C"
