// The bits of one trivially copyable value read as another type of the same size.
#pragma once

#include "dsp/always_inline.h"

#include <cstring>

namespace k39::dsp {

template <typename To, typename From>
K39_ALWAYS_INLINE To bitCast (const From& from)
{
	static_assert (sizeof (To) == sizeof (From), "the same size");
	To to;
	std::memcpy (&to, &from, sizeof to);
	return to;
}

}  // namespace k39::dsp
