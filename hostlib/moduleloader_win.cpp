// Loading a module on Windows: LoadLibraryW of Contents\<platform folder>\<name>.vst3 (x86_64-win),
// then InitDll.
// Paths arrive in UTF-8 and go to Windows in UTF-16, so folders outside ASCII load too.
#include "hostlib/moduleloader.h"

#include <windows.h>

#include <vector>

namespace k39::host::loader {

const char* const kSeparators = "/\\";
const char* const kEntryName = "InitDll";
const char* const kExitName = "ExitDll";

namespace {

std::wstring toWide (const std::string& text)
{
	const int units = MultiByteToWideChar (CP_UTF8, 0, text.c_str (), -1, nullptr, 0);
	if (units <= 0)
		return std::wstring ();
	std::vector<wchar_t> wide (static_cast<size_t> (units));
	MultiByteToWideChar (CP_UTF8, 0, text.c_str (), -1, wide.data (), units);
	return std::wstring (wide.data ());
}

std::string lastErrorText ()
{
	const DWORD code = GetLastError ();
	wchar_t* message = nullptr;
	const DWORD length =
	    FormatMessageW (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
	                    nullptr, code, 0, reinterpret_cast<wchar_t*> (&message), 0, nullptr);
	std::string text = "error " + std::to_string (code);
	if (length > 0 && message)
	{
		const int bytes =
		    WideCharToMultiByte (CP_UTF8, 0, message, static_cast<int> (length), nullptr, 0, nullptr, nullptr);
		std::string utf8 (static_cast<size_t> (bytes), '\0');
		WideCharToMultiByte (CP_UTF8, 0, message, static_cast<int> (length), utf8.data (), bytes, nullptr, nullptr);
		while (!utf8.empty () && (utf8.back () == '\n' || utf8.back () == '\r'))
			utf8.pop_back ();
		text += ": " + utf8;
	}
	if (message)
		LocalFree (message);
	return text;
}

}  // namespace

std::string binaryPath (const std::string& bundle, const std::string& name)
{
	return bundle + "\\Contents\\" K39_BUNDLE_PLATFORM_FOLDER "\\" + name + ".vst3";
}

void* open (const std::string& path, std::string& error)
{
	HMODULE module = LoadLibraryW (toWide (path).c_str ());
	if (!module)
		error = "cannot load " + path + ": " + lastErrorText ();
	return reinterpret_cast<void*> (module);
}

void* symbol (void* handle, const char* name)
{
	return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
}

void close (void* handle) { FreeLibrary (static_cast<HMODULE> (handle)); }

bool callEntry (void* entry, void* /*handle*/)
{
	using EntryProc = bool (*) ();
	return reinterpret_cast<EntryProc> (entry) ();
}

}  // namespace k39::host::loader
