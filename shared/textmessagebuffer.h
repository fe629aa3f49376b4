// Where a received text message's text is read to: both the processor and the controller read
// it this way rather than through the SDK base class's handler, which reads an attribute list
// without looking, trusts the host to terminate the text and converts with a converter that
// throws on malformed UTF-16.
#pragma once

#include "shared/messages.h"
#include "shared/messagetext.h"

#include <cstdint>
#include <string>

namespace k39 {

class TextMessageBuffer
{
public:
	// Where the attribute list may write the text, and how many bytes it may write there.
	char16_t* units () { return buffer; }
	static constexpr std::uint32_t sizeInBytes () { return sizeof (buffer); }

	// The text as UTF-8: cut at the last unit whatever the list wrote (a host may fill all 256
	// units without a terminator); an unpaired surrogate becomes U+FFFD instead of an exception.
	std::string utf8 ()
	{
		buffer[kTextMessageUnits - 1] = 0;
		return utf16ToUtf8 (buffer);
	}

private:
	char16_t buffer[kTextMessageUnits] = {};
};

}  // namespace k39
