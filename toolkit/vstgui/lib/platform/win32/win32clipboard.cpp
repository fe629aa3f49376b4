#include "win32clipboard.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

bool writeClipboardText (const std::string& text)
{
	// Movable and shareable, as the clipboard wants its blocks.
	HGLOBAL block = GlobalAlloc (GMEM_MOVEABLE | GMEM_DDESHARE, kClipboardBlockBytes);
	if (!block)
		return false;
	auto* bytes = static_cast<char*> (GlobalLock (block));
	if (!bytes)
	{
		GlobalFree (block);
		return false;
	}
	const size_t length = std::min (text.size (), kClipboardBlockBytes - 1);
	std::memcpy (bytes, text.data (), length);
	std::memset (bytes + length, 0, kClipboardBlockBytes - length);
	GlobalUnlock (block);

	if (!OpenClipboard (nullptr))
	{
		GlobalFree (block);
		return false;
	}
	EmptyClipboard ();
	const bool handedOver = SetClipboardData (CF_TEXT, block) != nullptr;
	CloseClipboard ();
	if (!handedOver)
		GlobalFree (block);  // only a block the clipboard took belongs to it
	return handedOver;
}

bool readClipboardText (std::string& text)
{
	if (!OpenClipboard (nullptr))
		return false;
	// The handle is the clipboard's: it stays valid only while the clipboard is open, so the
	// text is copied out before closing (another program may replace or free it right after).
	bool ok = false;
	if (HANDLE block = GetClipboardData (CF_TEXT))
	{
		if (const auto* bytes = static_cast<const char*> (GlobalLock (block)))
		{
			const size_t size = GlobalSize (block);
			const char* end = static_cast<const char*> (std::memchr (bytes, 0, size));
			text.assign (bytes, end ? static_cast<size_t> (end - bytes) : size);
			GlobalUnlock (block);
			ok = true;
		}
	}
	CloseClipboard ();
	return ok;
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
