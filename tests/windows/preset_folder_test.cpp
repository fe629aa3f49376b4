// The preset folder of a Windows user whose name reaches beyond ASCII (CTest runs this program in
// a wine prefix of its own whose user is "Jürgen 中"): made under the shell's profile folder by the
// preset code and by the controller's first initialise in the loaded bundle, which also copies the
// factory presets there and reports success.
#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"
#include "presets/presetfolder.h"
#include "shared/messagetext.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::wstring profileFolder ()
{
	wchar_t profile[MAX_PATH] = {};
	if (SHGetFolderPathW (nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile) != S_OK)
		return std::wstring ();
	return profile;
}

std::wstring toWide (const std::string& utf8)
{
	std::u16string wide (utf8.size () + 1, u'\0');
	wide.resize (k39::utf8ToUtf16 (utf8.c_str (), wide.data (), wide.size ()));
	return std::wstring (wide.begin (), wide.end ());
}

bool isDirectory (const std::wstring& path)
{
	const DWORD attributes = GetFileAttributesW (path.c_str ());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void removeFolders (const std::wstring& profile)
{
	std::error_code ignored;
	std::filesystem::remove_all (std::filesystem::path (profile + L"\\Tavlen"), ignored);
}

class NonAsciiProfile : public ::testing::Test
{
protected:
	void SetUp () override
	{
		profile = profileFolder ();
		ASSERT_FALSE (profile.empty ());
		ASSERT_NE (profile.find (L"J\u00fcrgen \u4e2d"), std::wstring::npos)
		    << "the test prefix's user should be J\u00fcrgen \u4e2d";
		removeFolders (profile);
		ASSERT_FALSE (isDirectory (profile + L"\\Tavlen"));
	}
	void TearDown () override { removeFolders (profile); }

	std::wstring profile;
};

TEST_F (NonAsciiProfile, PresetCodeMakesTheFolderUnderTheProfile)
{
	k39::presets::PresetFolders folders;
	ASSERT_TRUE (k39::presets::presetFolders (folders));
	EXPECT_EQ (toWide (folders.maker), profile + L"\\Tavlen");
	EXPECT_EQ (toWide (folders.product), profile + L"\\Tavlen\\K39");
	EXPECT_EQ (toWide (folders.preset), profile + L"\\Tavlen\\K39\\preset");
	EXPECT_TRUE (k39::presets::ensurePresetFolder (folders));
	EXPECT_TRUE (isDirectory (profile + L"\\Tavlen\\K39\\preset"));
	// A second call finds the folders and succeeds without making anything.
	EXPECT_TRUE (k39::presets::ensurePresetFolder (folders));
}

TEST_F (NonAsciiProfile, ControllerInitialiseMakesItAndOffersTheFactoryPresets)
{
	std::string error;
	auto module = k39::host::PluginModule::load (K39_TEST_BUNDLE_PATH, error);
	ASSERT_TRUE (module) << error;
	// The instance's set-up fails unless both initialise calls report success.
	auto instance = k39::host::PluginInstance::create (*module, error);
	ASSERT_TRUE (instance) << error;
	EXPECT_TRUE (isDirectory (profile + L"\\Tavlen\\K39\\preset"));
	// The factory presets, found in the bundle's resources beside the module's folder.
	namespace fs = std::filesystem;
	int offered = 0;
	for (const auto& entry : fs::directory_iterator (fs::u8path (K39_TEST_BUNDLE_PATH) / "Contents/Resources/presets"))
	{
		EXPECT_TRUE (fs::exists (fs::path (profile + L"\\Tavlen\\K39\\preset") / entry.path ().filename ()))
		    << entry.path ().filename ().u8string ();
		++offered;
	}
	EXPECT_GT (offered, 0);
}

}  // namespace
