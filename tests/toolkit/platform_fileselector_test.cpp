// The file selector against stand-in dialog programs placed first on PATH.
#include "vstgui/lib/cfileselector.h"
#include "vstgui/lib/platform/linux/dialogprogram.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using VSTGUI::CFileExtension;
using VSTGUI::CNewFileSelector;

namespace {

class FileSelectorTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		char pattern[] = "/tmp/k39-fileselector-XXXXXX";
		ASSERT_NE (mkdtemp (pattern), nullptr);
		dir = pattern;
		const char* path = std::getenv ("PATH");
		savedPath = path ? path : "";
		setenv ("PATH", dir.c_str (), 1);  // only the stand-ins are found
	}
	void TearDown () override
	{
		setenv ("PATH", savedPath.c_str (), 1);
		std::system (("rm -rf '" + dir + "'").c_str ());
	}

	// A dialog program that records its arguments, one per line, and then runs `body`.
	void installProgram (const std::string& name, const std::string& body)
	{
		const std::string file = dir + "/" + name;
		std::ofstream (file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir << "/args'\n"
		                     << body << "\n";
		chmod (file.c_str (), 0755);
	}
	std::vector<std::string> recordedArguments ()
	{
		std::ifstream in (dir + "/args");
		std::vector<std::string> lines;
		for (std::string line; std::getline (in, line);)
			lines.push_back (line);
		return lines;
	}
	CNewFileSelector* presetSelector (CNewFileSelector::Style style, const char* title)
	{
		CNewFileSelector* selector = CNewFileSelector::create (nullptr, style);
		CFileExtension extension ("K39", "k39", "", 0, "");
		selector->addFileExtension (extension);
		selector->setDefaultExtension (extension);
		selector->setTitle (title);
		return selector;
	}

	std::string dir, savedPath;
};

TEST_F (FileSelectorTest, ZenityChoiceIsTheSelectedFile)
{
	installProgram ("zenity", "echo '/home/user/my presets/warm $(pad).k39'");
	CNewFileSelector* selector = presetSelector (CNewFileSelector::kSelectSaveFile, "Choose A Preset File To Save");
	ASSERT_TRUE (selector->runModal ());
	ASSERT_EQ (selector->getNumSelectedFiles (), 1u);
	EXPECT_STREQ (selector->getSelectedFile (0), "/home/user/my presets/warm $(pad).k39");
	EXPECT_EQ (selector->getSelectedFile (1), nullptr);
	EXPECT_EQ (recordedArguments (),
	           (std::vector<std::string>{"--file-selection", "--save", "--confirm-overwrite",
	                                     "--title=Choose A Preset File To Save", "--file-filter=K39 | *.k39"}));
	selector->forget ();
}

TEST_F (FileSelectorTest, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
	installProgram ("zenity", "echo /tmp/x.k39");
	CNewFileSelector* selector =
	    presetSelector (CNewFileSelector::kSelectFile, "a \"title\"; touch $HOME/pwned `id` *");
	ASSERT_TRUE (selector->runModal ());
	const auto arguments = recordedArguments ();
	ASSERT_EQ (arguments.size (), 3u);
	EXPECT_EQ (arguments[0], "--file-selection");
	EXPECT_EQ (arguments[1], "--title=a \"title\"; touch $HOME/pwned `id` *");
	selector->forget ();
}

TEST_F (FileSelectorTest, CancelOrMissingProgramSelectsNothing)
{
	installProgram ("zenity", "echo /tmp/ignored.k39; exit 1");  // cancelled
	CNewFileSelector* selector = presetSelector (CNewFileSelector::kSelectFile, "Choose A Preset File To Load");
	EXPECT_FALSE (selector->runModal ());
	EXPECT_EQ (selector->getNumSelectedFiles (), 0u);
	EXPECT_EQ (selector->getSelectedFile (0), nullptr);

	installProgram ("zenity", "exit 0");  // confirmed, but no path
	EXPECT_FALSE (selector->runModal ());

	unlink ((dir + "/zenity").c_str ());
	EXPECT_FALSE (selector->runModal ());
	EXPECT_EQ (selector->getNumSelectedFiles (), 0u);
	selector->forget ();
}

TEST_F (FileSelectorTest, KdialogIsTheFallback)
{
	installProgram ("kdialog", "echo /srv/a.k39");
	CNewFileSelector* selector = presetSelector (CNewFileSelector::kSelectFile, "Choose A Preset File To Load");
	selector->setInitialDirectory ("/srv");
	ASSERT_TRUE (selector->runModal ());
	EXPECT_STREQ (selector->getSelectedFile (0), "/srv/a.k39");
	EXPECT_EQ (recordedArguments (), (std::vector<std::string>{"--getopenfilename", "/srv/", "K39 (*.k39)", "--title",
	                                                           "Choose A Preset File To Load"}));
	selector->forget ();
}

TEST_F (FileSelectorTest, OutputIsBoundedAndTheProgramStillFinishes)
{
	// 200 KB without a line break, then a normal exit.
	installProgram ("zenity", "head -c 200000 /dev/zero | tr '\\0' a; exit 0");
	setenv ("PATH", (dir + ":/usr/bin:/bin").c_str (), 1);
	CNewFileSelector* selector = presetSelector (CNewFileSelector::kSelectFile, "t");
	ASSERT_TRUE (selector->runModal ());
	EXPECT_EQ (std::string (selector->getSelectedFile (0)).size (), VSTGUI::Platform::X11::kMaxDialogOutputBytes);
	selector->forget ();
}

}  // namespace
