// CNewFileSelector on the system's own common item dialog (under wine in CI): the open and the
// save dialog come up with the title asked for, and a cancelled or closed dialog selects nothing;
// a file name typed and confirmed is what the selector reports. No dialog is left behind.
#include "vstgui/lib/cfileselector.h"

#include "file_dialog_answerer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

using namespace VSTGUI;
using k39test::FileDialogAnswerer;

namespace {

struct DialogCase
{
	CNewFileSelector::Style style;
	const char* title;
	FileDialogAnswerer::Answer answer;
};

TEST (Win32FileDialog, ACancelledOrClosedDialogSelectsNothing)
{
	const DialogCase cases[] = {
	    {CNewFileSelector::kSelectFile, "Choose A Preset File To Load", FileDialogAnswerer::Answer::kCancel},
	    {CNewFileSelector::kSelectSaveFile, "Choose A Preset File To Save", FileDialogAnswerer::Answer::kCancel},
	    {CNewFileSelector::kSelectFile, "Open \xc3\xa9 \xe4\xb8\xad", FileDialogAnswerer::Answer::kClose},
	    {CNewFileSelector::kSelectSaveFile, "Save", FileDialogAnswerer::Answer::kClose},
	};
	for (const DialogCase& c : cases)
	{
		SCOPED_TRACE (c.title);
		CNewFileSelector* selector = CNewFileSelector::create (nullptr, c.style);
		ASSERT_NE (selector, nullptr);
		selector->addFileExtension (CFileExtension ("K39", "k39"));
		selector->setTitle (c.title);
		int calls = 0;
		uint32_t selectedInCallback = 99;
		{
			FileDialogAnswerer user (c.answer);
			// Shown modally here: the callback comes before run returns.
			EXPECT_TRUE (selector->run ([&] (CNewFileSelector* s) {
				++calls;
				selectedInCallback = s->getNumSelectedFiles ();
			}));
			user.finish ();
			ASSERT_TRUE (user.answered ()) << "no dialog came up";
			EXPECT_TRUE (user.closedOnAnswer ());
			const std::wstring title = user.title ();
			wchar_t expected[256] = {};
			MultiByteToWideChar (CP_UTF8, 0, c.title, -1, expected, 256);
			EXPECT_EQ (title, std::wstring (expected));
		}
		EXPECT_EQ (calls, 1);
		EXPECT_EQ (selectedInCallback, 0u);
		EXPECT_EQ (selector->getNumSelectedFiles (), 0u);
		EXPECT_EQ (selector->getSelectedFile (0), nullptr);
		EXPECT_EQ (FileDialogAnswerer::findDialog (), nullptr) << "the dialog is gone";

		// The blocking form says so too.
		{
			FileDialogAnswerer user (c.answer);
			EXPECT_FALSE (selector->runModal ());
			user.finish ();
			EXPECT_TRUE (user.answered ());
			EXPECT_TRUE (user.closedOnAnswer ());
		}
		EXPECT_EQ (selector->getNumSelectedFiles (), 0u);
		EXPECT_EQ (FileDialogAnswerer::findDialog (), nullptr);
		selector->forget ();
	}
}

// A name typed into the save dialog comes back as a full path with the default extension.
TEST (Win32FileDialog, AConfirmedSaveDialogReportsThePathTyped)
{
	namespace fs = std::filesystem;
	wchar_t temp[MAX_PATH] = {};
	ASSERT_GT (GetTempPathW (MAX_PATH, temp), 0u);
	const fs::path folder = fs::path (temp) / (L"k39-dialog-" + std::to_wstring (GetCurrentProcessId ()));
	fs::create_directories (folder);
	CNewFileSelector* selector = CNewFileSelector::create (nullptr, CNewFileSelector::kSelectSaveFile);
	ASSERT_NE (selector, nullptr);
	const CFileExtension extension ("K39", "k39");
	selector->addFileExtension (extension);
	selector->setDefaultExtension (extension);
	selector->setTitle ("Choose A Preset File To Save");
	{
		FileDialogAnswerer user (FileDialogAnswerer::Answer::kConfirm, (folder / L"chosen").wstring ());
		EXPECT_TRUE (selector->runModal ());
		user.finish ();
		EXPECT_TRUE (user.answered ());
		EXPECT_TRUE (user.closedOnAnswer ());
	}
	ASSERT_EQ (selector->getNumSelectedFiles (), 1u);
	EXPECT_EQ (fs::u8path (selector->getSelectedFile (0)), folder / L"chosen.k39");
	EXPECT_EQ (FileDialogAnswerer::findDialog (), nullptr);
	selector->forget ();
	std::error_code ignored;
	fs::remove_all (folder, ignored);
}

}  // namespace
