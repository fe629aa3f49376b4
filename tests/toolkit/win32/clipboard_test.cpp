// The Windows clipboard's text, against the system's own clipboard (under wine in CI).
#include "vstgui/lib/platform/win32/win32clipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

using namespace VSTGUI::Platform::Win32;

namespace {

// What another program does: put a block of exactly these bytes on the clipboard, or nothing.
void putForeignBlock (const std::string& bytes, UINT format = CF_TEXT)
{
	ASSERT_TRUE (OpenClipboard (nullptr));
	EmptyClipboard ();
	if (!bytes.empty ())
	{
		HGLOBAL block = GlobalAlloc (GMEM_MOVEABLE, bytes.size ());
		std::memcpy (GlobalLock (block), bytes.data (), bytes.size ());
		GlobalUnlock (block);
		ASSERT_NE (SetClipboardData (format, block), nullptr);
	}
	CloseClipboard ();
}

TEST (Win32Clipboard, TextGoesThereAndBackZeroTerminatedInItsBlock)
{
	const std::string preset = "K39 010000\n0.5\n0.25\n";
	ASSERT_TRUE (writeClipboardText (preset));
	ASSERT_TRUE (OpenClipboard (nullptr));
	HANDLE block = GetClipboardData (CF_TEXT);
	ASSERT_NE (block, nullptr);
	EXPECT_GE (GlobalSize (block), kClipboardBlockBytes);
	EXPECT_EQ (std::string (static_cast<const char*> (GlobalLock (block))), preset);
	GlobalUnlock (block);
	CloseClipboard ();

	std::string read = "old";
	ASSERT_TRUE (readClipboardText (read));
	EXPECT_EQ (read, preset);
}

TEST (Win32Clipboard, LongTextIsCutToTheBlock)
{
	ASSERT_TRUE (writeClipboardText (std::string (12000, 'a')));
	std::string read;
	ASSERT_TRUE (readClipboardText (read));
	EXPECT_EQ (read, std::string (kClipboardBlockBytes - 1, 'a'));
}

TEST (Win32Clipboard, AnotherProgramsTextIsReadToItsZeroOrItsBlocksEnd)
{
	putForeignBlock (std::string ("hello\0world", 11));
	std::string read;
	ASSERT_TRUE (readClipboardText (read));
	EXPECT_EQ (read, "hello");

	// No zero: never read past the block (wine terminates such a text in its last byte).
	putForeignBlock ("unterminated");
	ASSERT_TRUE (readClipboardText (read));
	EXPECT_GE (read.size (), 11u);
	EXPECT_LE (read.size (), 16u);  // the block's size, rounded up by the allocator at most
	EXPECT_EQ (std::string ("unterminated").substr (0, read.size ()), read.substr (0, 12));
}

TEST (Win32Clipboard, NoTextReadsNothing)
{
	putForeignBlock ("");
	std::string read = "kept";
	EXPECT_FALSE (readClipboardText (read));
	EXPECT_EQ (read, "kept");
}

}  // namespace
