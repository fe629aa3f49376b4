// Module entry points of a Windows VST 3 module (compiled on Windows only).
#include "public.sdk/source/main/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

#if SMTG_OS_WINDOWS
#include <windows.h>

HINSTANCE ghInst = nullptr;
// The folder of the module file, with its trailing backslash.
wchar_t gPath[MAX_PATH] = {0};

extern "C" {

SMTG_EXPORT_SYMBOL bool InitDll () { return Steinberg::ModuleInit::enter (); }

SMTG_EXPORT_SYMBOL bool ExitDll () { return Steinberg::ModuleInit::leave (); }

BOOL WINAPI DllMain (HINSTANCE hInst, DWORD dwReason, LPVOID /*lpvReserved*/)
{
	if (dwReason == DLL_PROCESS_ATTACH)
	{
		ghInst = hInst;
		DWORD length = GetModuleFileNameW (hInst, gPath, MAX_PATH);
		if (length == 0 || length >= MAX_PATH)
		{
			gPath[0] = 0;
		}
		else
		{
			wchar_t* lastSeparator = wcsrchr (gPath, L'\\');
			if (lastSeparator)
				*(lastSeparator + 1) = 0;
		}
	}
	return TRUE;
}

}  // extern "C"
#endif
