#include "win32windowclass.h"

#include <cstdio>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

HINSTANCE thisModule ()
{
	HMODULE module = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&thisModule), &module);
	return module;
}

Win32WindowClass::Win32WindowClass (const wchar_t* purpose, WNDPROC procedure, UINT style)
    : procedure_ (procedure)
    , style_ (style)
{
	wchar_t name[96];
	std::swprintf (name, 96, L"K39%ls%p", purpose, static_cast<void*> (thisModule ()));
	name_ = name;
}

const wchar_t* Win32WindowClass::acquire ()
{
	if (users_ == 0)
	{
		WNDCLASSEXW wc{};
		wc.cbSize = sizeof (wc);
		wc.style = style_;
		wc.lpfnWndProc = procedure_;
		wc.hInstance = thisModule ();
		wc.hCursor = LoadCursorW (nullptr, IDC_ARROW);
		wc.lpszClassName = name_.c_str ();
		if (!RegisterClassExW (&wc))
			return nullptr;
	}
	++users_;
	return name_.c_str ();
}

void Win32WindowClass::release ()
{
	if (users_ == 0 || --users_ > 0)
		return;
	UnregisterClassW (name_.c_str (), thisModule ());
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
