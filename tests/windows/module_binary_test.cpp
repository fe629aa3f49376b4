// The Windows module as a file and as a loaded DLL: its version resource, what its DLL entry
// point records (the module handle and its folder) when loaded from folders whose names reach
// beyond ASCII or beyond 260 UTF-16 units, and the host library loading a bundle from such a folder.
#include "hostlib/pluginmodule.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::wstring widen (const char* utf8)
{
	const int units = MultiByteToWideChar (CP_UTF8, 0, utf8, -1, nullptr, 0);
	std::wstring wide (static_cast<size_t> (units), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, utf8, -1, wide.data (), units);
	wide.resize (static_cast<size_t> (units - 1));
	for (wchar_t& c : wide)
		if (c == L'/')
			c = L'\\';
	return wide;
}

std::wstring scratchFolder ()
{
	wchar_t temp[MAX_PATH] = {};
	GetTempPathW (MAX_PATH, temp);
	return std::wstring (temp) + L"k39-module-binary-" + std::to_wstring (GetCurrentProcessId ());
}

TEST (VersionResource, CarriesTheModuleRecords)
{
	const std::wstring module = widen (K39_TEST_MODULE_PATH);
	DWORD ignored = 0;
	const DWORD size = GetFileVersionInfoSizeW (module.c_str (), &ignored);
	ASSERT_GT (size, 0u) << "no version resource";
	std::vector<unsigned char> data (size);
	ASSERT_TRUE (GetFileVersionInfoW (module.c_str (), 0, size, data.data ()));

	VS_FIXEDFILEINFO* fixed = nullptr;
	UINT length = 0;
	ASSERT_TRUE (VerQueryValueW (data.data (), L"\\", reinterpret_cast<void**> (&fixed), &length));
	EXPECT_EQ (fixed->dwFileVersionMS, (3u << 16) | 0u);
	EXPECT_EQ (fixed->dwFileVersionLS, (1u << 16) | 0u);
	EXPECT_EQ (fixed->dwProductVersionMS, fixed->dwFileVersionMS);
	EXPECT_EQ (fixed->dwProductVersionLS, fixed->dwFileVersionLS);
	EXPECT_EQ (fixed->dwFileType, static_cast<DWORD> (VFT_DLL));

	struct Field
	{
		const wchar_t* name;
		const wchar_t* value;
	} fields[] = {
	    {L"FileVersion", L"3.0.1.0"},
	    {L"ProductVersion", L"3.0.1.0"},
	    {L"FileDescription", L"Vexel"},
	    {L"InternalName", L"Vexel"},
	    {L"ProductName", L"Vexel"},
	    {L"OriginalFilename", L"Vexel.vst3"},
	    {L"CompanyName", L"Tavlen"},
	    {L"LegalTrademarks", L"VST is a trademark of Steinberg Media Technologies GmbH"},
	};
	for (const Field& field : fields)
	{
		const std::wstring key = std::wstring (L"\\StringFileInfo\\040004e4\\") + field.name;
		wchar_t* value = nullptr;
		UINT units = 0;
		ASSERT_TRUE (VerQueryValueW (data.data (), key.c_str (), reinterpret_cast<void**> (&value), &units))
		    << std::string (field.name, field.name + wcslen (field.name));
		EXPECT_EQ (std::wstring (value), field.value) << std::string (field.name, field.name + wcslen (field.name));
	}
}

// Copies the probe module into a folder (made on the way) and loads it from there.
class ModuleFolderTest : public ::testing::Test
{
protected:
	void TearDown () override
	{
		if (module)
			FreeLibrary (module);
		for (auto it = made.rbegin (); it != made.rend (); ++it)
		{
			DeleteFileW ((*it + L"\\probe.dll").c_str ());
			RemoveDirectoryW (it->c_str ());
		}
	}

	// Loads the probe from folder, made on the way; false when the file system or the loader
	// refuses the folder. Paths beyond 260 units go through the long-path prefix.
	bool loadFrom (const std::wstring& folder)
	{
		const std::wstring prefix = L"\\\\?\\";
		for (size_t separator = folder.find (L'\\', 3);; separator = folder.find (L'\\', separator + 1))
		{
			const std::wstring path = prefix + folder.substr (0, separator);
			if (CreateDirectoryW (path.c_str (), nullptr))
				made.push_back (path);
			if (separator == std::wstring::npos)
				break;
		}
		const std::wstring target = folder + L"\\probe.dll";
		const std::wstring longTarget = prefix + target;
		if (!CopyFileW (widen (K39_TEST_PROBE_PATH).c_str (), longTarget.c_str (), FALSE))
			return false;
		module = LoadLibraryW ((target.size () < MAX_PATH ? target : longTarget).c_str ());
		return module != nullptr;
	}

	std::wstring recordedFolder () const
	{
		using FolderProc = const wchar_t* (*)();
		auto folder =
		    reinterpret_cast<FolderProc> (reinterpret_cast<void*> (GetProcAddress (module, "k39ProbeModuleFolder")));
		return folder ? folder () : L"<missing export>";
	}

	HINSTANCE recordedHandle () const
	{
		using HandleProc = HINSTANCE (*) ();
		auto handle =
		    reinterpret_cast<HandleProc> (reinterpret_cast<void*> (GetProcAddress (module, "k39ProbeModuleHandle")));
		return handle ? handle () : nullptr;
	}

	HMODULE module = nullptr;
	std::vector<std::wstring> made;
};

TEST_F (ModuleFolderTest, RecordsHandleAndFolderWithItsTrailingBackslash)
{
	const std::wstring folder = scratchFolder () + L"\\Mod\u00fcl \u00c5\u4e2d";
	ASSERT_TRUE (loadFrom (folder));
	EXPECT_EQ (recordedHandle (), module);
	EXPECT_EQ (recordedFolder (), folder + L"\\");
}

TEST_F (ModuleFolderTest, PathBeyondTheBufferRecordsNoFolder)
{
	// The module's full path needs more than 260 units: the folder is left empty rather than cut
	// off somewhere inside a folder name.
	std::wstring folder = scratchFolder ();
	while (folder.size () < 300)
		folder += L"\\deep-folder-name-" + std::to_wstring (folder.size ());
	if (!loadFrom (folder))
		GTEST_SKIP () << "this system loads no module from a path beyond 260 units";
	EXPECT_EQ (recordedHandle (), module);
	EXPECT_EQ (recordedFolder (), L"");
}

TEST (HostLibrary, LoadsABundleFromAFolderBeyondAscii)
{
	namespace fs = std::filesystem;
	const fs::path folder = fs::path (scratchFolder ()) / L"B\u00fcndel \u4e2d";
	fs::create_directories (folder);
	fs::copy (fs::u8path (K39_TEST_BUNDLE_PATH), folder / L"K39.vst3", fs::copy_options::recursive);
	{
		std::string error;
		auto module = k39::host::PluginModule::load ((folder / L"K39.vst3").u8string (), error);
		ASSERT_TRUE (module) << error;
		EXPECT_EQ (module->classes ().size (), 2u);
		EXPECT_NE (module->libraryPath ().find ("B\u00fcndel \u4e2d"), std::string::npos);
	}
	fs::remove_all (fs::path (scratchFolder ()));
}

}  // namespace
