#pragma once
// A window class of this module: registered when its first window is made, unregistered when its
// last one is gone. Its name holds the module's address, so that two plug-ins (or two copies of
// one) loaded into one host never share a class and its window procedure.
#include <windows.h>

#include <string>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

HINSTANCE thisModule ();

class Win32WindowClass
{
public:
	Win32WindowClass (const wchar_t* purpose, WNDPROC procedure, UINT style);
	// Registers the class for one more window; nullptr on failure.
	const wchar_t* acquire ();
	// One window fewer; the last one unregisters the class.
	void release ();
	bool registered () const { return users_ > 0; }

private:
	std::wstring name_;
	WNDPROC procedure_;
	UINT style_;
	int users_ = 0;
};

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
