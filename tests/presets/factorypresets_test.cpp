// Offering the factory presets in the user's preset folder: copies what the user lacks, never
// touches what the user has.
#include "presets/factorypresets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp (const fs::path& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

void write (const fs::path& path, const std::string& text) { std::ofstream (path, std::ios::binary) << text; }

class FactoryPresetsTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		for (int i = 0; root.empty () && i < 1000; ++i)
		{
			const fs::path candidate = fs::temp_directory_path () / ("k39-factory-" + std::to_string (i));
			if (fs::create_directory (candidate))
				root = candidate;
		}
		ASSERT_FALSE (root.empty ());
		factory = root / "Resources" / "presets";
		user = root / "user";
		fs::create_directories (factory);
		fs::create_directories (user);
		write (factory / "Bus-Glue.k39", "factory glue\n");
		write (factory / "Drum-Bus.k39", "factory drums\n");
		write (factory / "Vocal-Leveller.k39", "factory vocal\n");
		write (factory / "notes.txt", "not a preset\n");
		fs::create_directories (factory / "folder.k39");
	}
	void TearDown () override { fs::remove_all (root); }

	fs::path root, factory, user;
};

TEST_F (FactoryPresetsTest, CopiesOnlyThePresetsTheUserHasNoFileOf)
{
	write (user / "Drum-Bus.k39", "my own drum bus\n");
#if defined(_WIN32)
	// Symbolic links need a privilege on Windows: a file of the user's stands in.
	write (user / "Vocal-Leveller.k39", "my own vocal\n");
#else
	fs::create_symlink (root / "elsewhere.k39", user / "Vocal-Leveller.k39");  // dangling, the user's
#endif

	EXPECT_EQ (k39::presets::offerFactoryPresets (factory.string (), user.string ()), 1);
	EXPECT_EQ (slurp (user / "Bus-Glue.k39"), "factory glue\n");
	EXPECT_EQ (slurp (user / "Drum-Bus.k39"), "my own drum bus\n") << "a user's file is never replaced";
#if defined(_WIN32)
	EXPECT_EQ (slurp (user / "Vocal-Leveller.k39"), "my own vocal\n");
#else
	EXPECT_TRUE (fs::is_symlink (user / "Vocal-Leveller.k39"));
	EXPECT_FALSE (fs::exists (root / "elsewhere.k39")) << "a link of the user's is not written through";
#endif
	EXPECT_FALSE (fs::exists (user / "notes.txt"));
	EXPECT_FALSE (fs::exists (user / "folder.k39"));

	// Again: the user now has every name, even after changing the copy.
	write (user / "Bus-Glue.k39", "edited\n");
	EXPECT_EQ (k39::presets::offerFactoryPresets (factory.string (), user.string ()), 0);
	EXPECT_EQ (slurp (user / "Bus-Glue.k39"), "edited\n");
}

TEST_F (FactoryPresetsTest, MissingOrRelativeFoldersCopyNothingAndCreateNothing)
{
	const fs::path missing = root / "no" / "preset";
	EXPECT_EQ (k39::presets::offerFactoryPresets (factory.string (), missing.string ()), 0);
	EXPECT_FALSE (fs::exists (root / "no"));
	EXPECT_EQ (k39::presets::offerFactoryPresets ((root / "none").string (), user.string ()), 0);
	EXPECT_TRUE (fs::is_empty (user));

	// Relative folders would be the host's working directory.
	const fs::path saved = fs::current_path ();
	fs::current_path (root);
	EXPECT_EQ (k39::presets::offerFactoryPresets ("Resources/presets", user.string ()), 0);
	EXPECT_EQ (k39::presets::offerFactoryPresets (factory.string (), "user"), 0);
	EXPECT_EQ (k39::presets::factoryPresetFolder (""), "");
	EXPECT_EQ (k39::presets::offerFactoryPresets (k39::presets::factoryPresetFolder (""), user.string ()), 0);
	fs::current_path (saved);
	EXPECT_TRUE (fs::is_empty (user));
	EXPECT_EQ (k39::presets::factoryPresetFolder ((root / "Resources").string ()), factory.string ());
}

}  // namespace
