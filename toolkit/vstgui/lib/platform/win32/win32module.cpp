#include "../platformmodule.h"
#include "win32strings.h"

#include <windows.h>

#include <cctype>
#include <vector>

namespace VSTGUI {
namespace Platform {

std::string moduleFileContaining (const void* address)
{
	HMODULE module = nullptr;
	if (!address ||
	    !GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                         static_cast<LPCWSTR> (address), &module))
		return {};
	// Paths may be longer than MAX_PATH: grow the buffer until the name fits.
	std::vector<wchar_t> buffer (MAX_PATH);
	for (;;)
	{
		const DWORD length = GetModuleFileNameW (module, buffer.data (), static_cast<DWORD> (buffer.size ()));
		if (length == 0)
			return {};
		if (length < buffer.size ())
			return Win32::narrow (std::wstring (buffer.data (), length));
		if (buffer.size () >= 32768)
			return {};
		buffer.resize (buffer.size () * 2);
	}
}

const char* pathSeparators () { return "\\/"; }

bool isAbsolutePath (const std::string& path)
{
	// "C:\..." and "C:/...", and "\\server\..." or a path from the current drive's root.
	const bool drive = path.size () >= 3 && std::isalpha (static_cast<unsigned char> (path[0])) && path[1] == ':' &&
	                   (path[2] == '\\' || path[2] == '/');
	return drive || (!path.empty () && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace Platform
}  // namespace VSTGUI
