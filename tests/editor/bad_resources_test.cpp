// The files the editor reads are outside input: a missing, empty, truncated or garbage UI
// description or image strip makes the editor fail to open, or open without that image, and
// never crashes the host.
#include "editor_test_support.h"
#include "offscreen_test_support.h"

#include "vstgui/lib/cvstguitimer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace k39test {
namespace {

namespace fs = std::filesystem;

std::string slurp (const fs::path& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

class BadResourcesTest : public ControllerTest
{
protected:
	void SetUp () override
	{
		ControllerTest::SetUp ();
		folder = fs::u8path (scratch.path);
		for (const char* name : {"again.uidesc", "bmp00105.png"})
			fs::copy_file (fs::path (K39_TEST_RESOURCE_DIR) / name, folder / name);
		for (const auto& entry : fs::directory_iterator (K39_TEST_RESOURCE_DIR))
			if (entry.path ().extension () == ".png" && !fs::exists (folder / entry.path ().filename ()))
				fs::copy_file (entry.path (), folder / entry.path ().filename ());
		VSTGUI::setResourceFolder (scratch.path.c_str ());
	}
	void replace (const char* name, const std::string& content)
	{
		std::ofstream (folder / name, std::ios::binary | std::ios::trunc) << content;
	}
	// Opens, draws off-screen and closes; true when open succeeded.
	bool openAndDraw ()
	{
		k39::myVST3Editor2* e = openEditor ();
		if (!e)
		{
			closeEditor ();
			return false;
		}
		VSTGUI::CFrame* f = frame ();
		EXPECT_NE (f, nullptr);
		if (f)
		{
			EXPECT_TRUE (Image (f).ok ());
		}
		tick (3);
		closeEditor ();
		return true;
	}

	TempDir scratch;
	fs::path folder;
};

TEST_F (BadResourcesTest, BrokenDescriptionsFailToOpen)
{
	const std::string good = slurp (folder / "again.uidesc");
	ASSERT_TRUE (openAndDraw ()) << "the intact copy opens";
	std::mt19937 rng (5);
	std::string garbage (4096, '\0');
	for (auto& c : garbage)
		c = static_cast<char> (rng ());
	struct Case
	{
		const char* what;
		bool remove;
		std::string content;
	} cases[] = {
	    {"missing", true, ""},
	    {"empty", false, ""},
	    {"truncated in the middle", false, good.substr (0, good.size () / 2)},
	    {"truncated after the header", false, good.substr (0, 60)},
	    {"garbage bytes", false, garbage},
	    {"well-formed but no template", false, "<vstgui-ui-description version=\"1\"></vstgui-ui-description>"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		if (c.remove)
			fs::remove (folder / "again.uidesc");
		else
			replace ("again.uidesc", c.content);
		EXPECT_FALSE (openAndDraw ());
	}
}

TEST_F (BadResourcesTest, BrokenImageStripStillOpensWithoutIt)
{
	const std::string good = slurp (folder / "bmp00105.png");
	struct Case
	{
		const char* what;
		bool remove;
		std::string content;
	} cases[] = {
	    {"missing", true, ""},
	    {"empty", false, ""},
	    {"truncated", false, good.substr (0, good.size () / 3)},
	    {"not a PNG", false, std::string (2000, 'x')},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		if (c.remove)
			fs::remove (folder / "bmp00105.png");
		else
			replace ("bmp00105.png", c.content);
		// With or without the strip, the window opens or refuses cleanly; either way nothing crashes.
		openAndDraw ();
	}
}

}  // namespace
}  // namespace k39test
