// Linked into the Windows test programs that draw. After the last test it releases the toolkit's
// drawing factories and waits until the Direct3D device that wine keeps with them has stopped its
// command thread ("wined3d_cs"): a program that ends while that thread still tears down its GL
// context can die of a segmentation fault in the exit itself, after every test passed. A device
// still running then means something drawn was not released, which fails the program.
#include "tests/toolkit/shared_test_support.h"
#include "vstgui/lib/platform/win32/d2dfactories.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using GetThreadDescriptionFunction = HRESULT (WINAPI*) (HANDLE, PWSTR*);

GetThreadDescriptionFunction threadDescriptionReader ()
{
	for (const wchar_t* library : {L"kernel32.dll", L"kernelbase.dll"})
		if (HMODULE module = GetModuleHandleW (library))
			if (FARPROC function = GetProcAddress (module, "GetThreadDescription"))
				return reinterpret_cast<GetThreadDescriptionFunction> (reinterpret_cast<void*> (function));
	return nullptr;
}

// The number of this process's threads whose description starts with the prefix.
int threadsDescribedAs (GetThreadDescriptionFunction describe, const std::wstring& prefix)
{
	HANDLE snapshot = CreateToolhelp32Snapshot (TH32CS_SNAPTHREAD, 0);
	if (snapshot == INVALID_HANDLE_VALUE)
		return 0;
	int count = 0;
	THREADENTRY32 entry{};
	entry.dwSize = sizeof (entry);
	for (BOOL more = Thread32First (snapshot, &entry); more; more = Thread32Next (snapshot, &entry))
	{
		if (entry.th32OwnerProcessID != GetCurrentProcessId ())
			continue;
		HANDLE thread = OpenThread (THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
		if (!thread)
			continue;
		PWSTR description = nullptr;
		if (SUCCEEDED (describe (thread, &description)) && description)
		{
			if (std::wstring (description).rfind (prefix, 0) == 0)
				++count;
			LocalFree (description);
		}
		CloseHandle (thread);
	}
	CloseHandle (snapshot);
	return count;
}

class DrawingTeardown : public ::testing::Environment
{
public:
	void TearDown () override
	{
		VSTGUI::Platform::Win32::releaseFactories ();
		GetThreadDescriptionFunction describe = threadDescriptionReader ();
		if (!describe)
			return;  // a system that names no threads (wine names its own)
		const auto deadline = std::chrono::steady_clock::now () + std::chrono::milliseconds (k39test::kWaitMs);
		while (threadsDescribedAs (describe, L"wined3d_cs") > 0)
		{
			if (std::chrono::steady_clock::now () > deadline)
			{
				ADD_FAILURE () << "a Direct3D device is still running after the drawing factories were released";
				return;
			}
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		}
	}
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment (new DrawingTeardown);

}  // namespace
