// A test module built from the plug-in's own Windows entry code plus two exports that report what
// the DLL entry point recorded, so a test can load it from folders of its choosing.
#include <windows.h>

extern HINSTANCE ghInst;
extern wchar_t gPath[MAX_PATH];

extern "C" __declspec(dllexport) const wchar_t* k39ProbeModuleFolder () { return gPath; }
extern "C" __declspec(dllexport) HINSTANCE k39ProbeModuleHandle () { return ghInst; }
