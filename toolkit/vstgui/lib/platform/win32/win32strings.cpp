#include "win32strings.h"

#include <windows.h>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

std::wstring widen (const std::string& utf8)
{
	if (utf8.empty ())
		return {};
	const int count = MultiByteToWideChar (CP_UTF8, 0, utf8.data (), static_cast<int> (utf8.size ()), nullptr, 0);
	std::wstring out (static_cast<size_t> (count > 0 ? count : 0), L'\0');
	if (count > 0)
		MultiByteToWideChar (CP_UTF8, 0, utf8.data (), static_cast<int> (utf8.size ()), &out[0], count);
	return out;
}

std::string narrow (const std::wstring& utf16)
{
	if (utf16.empty ())
		return {};
	const int count =
	    WideCharToMultiByte (CP_UTF8, 0, utf16.data (), static_cast<int> (utf16.size ()), nullptr, 0, nullptr, nullptr);
	std::string out (static_cast<size_t> (count > 0 ? count : 0), '\0');
	if (count > 0)
		WideCharToMultiByte (CP_UTF8, 0, utf16.data (), static_cast<int> (utf16.size ()), &out[0], count, nullptr,
		                     nullptr);
	return out;
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
