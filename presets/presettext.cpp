// The preset text: composing and scanning.
#include "presets/presettext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#define K39_HAS_THREAD_LOCALE 1
#endif

namespace k39 {
namespace presets {
namespace {

// While alive, the calling thread scans numbers in the "C" locale, so a host that has set a
// locale with a decimal comma does not change what we accept. Needs per-thread locales (POSIX);
// elsewhere it does nothing.
class CLocaleScope
{
public:
	CLocaleScope ()
	{
#if K39_HAS_THREAD_LOCALE
		if (locale_t c = cLocale ())
			previous = uselocale (c);
#endif
	}
	~CLocaleScope ()
	{
#if K39_HAS_THREAD_LOCALE
		if (previous)
			uselocale (previous);
#endif
	}
	CLocaleScope (const CLocaleScope&) = delete;
	CLocaleScope& operator= (const CLocaleScope&) = delete;

private:
#if K39_HAS_THREAD_LOCALE
	static locale_t cLocale ()
	{
		static const locale_t c = newlocale (LC_ALL_MASK, "C", static_cast<locale_t> (0));
		return c;
	}
	locale_t previous = static_cast<locale_t> (0);
#endif
};

// White space as the "C" locale's isspace, which is what scanf's %s stops at.
bool isWhiteSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The text up to `length` bytes or its first zero, whichever comes first.
std::string_view boundedText (const char* text, std::size_t length)
{
	if (!text || length == 0)
		return {};
	const void* zero = std::memchr (text, '\0', length);
	return {text, zero ? static_cast<std::size_t> (static_cast<const char*> (zero) - text) : length};
}

}  // namespace

//------------------------------------------------------------------------
std::size_t composePresetText (const PresetValues& values, char* out, std::size_t capacity)
{
	if (!out || capacity == 0)
		return 0;
	char* pos = out;
	char* const last = out + capacity - 1;  // room for the terminating zero
	auto put = [&] (std::string_view s) {
		if (static_cast<std::size_t> (last - pos) < s.size ())
			return false;
		std::memcpy (pos, s.data (), s.size ());
		pos += s.size ();
		return true;
	};
	// std::to_chars with a precision formats exactly as printf's "%.10f" in the "C" locale.
	auto putValue = [&] (double value) {
		const auto result = std::to_chars (pos, last, value, std::chars_format::fixed, 10);
		if (result.ec != std::errc ())
			return false;
		pos = result.ptr;
		return true;
	};

	bool ok = put (kHeaderLine);
	for (std::size_t i = 0; ok && i < kValueCount; ++i)
		ok = put (kLineNames[i]) && put (" ") && putValue (values[i]) && put ("\n");
	if (!ok)
	{
		out[0] = '\0';
		return 0;
	}
	*pos = '\0';
	return static_cast<std::size_t> (pos - out);
}

std::string composePresetText (const PresetValues& values)
{
	std::string text (kTextCapacity, '\0');
	text.resize (composePresetText (values, text.data (), text.size ()));
	return text;
}

//------------------------------------------------------------------------
bool scanPresetText (const char* text, std::size_t length, char (&codeWord)[kCodeWordSize], float& version,
                     float (&values)[kValueSlots])
{
	std::fill (std::begin (values), std::end (values), 0.0f);

	// sscanf needs a zero-terminated string; the copy keeps every read inside the caller's bound.
	const std::string copy (boundedText (text, length));
	const CLocaleScope cLocale;

	// The first word, bounded to its field. The width in the format is the field size less one.
	static_assert (kCodeWordSize == 43, "the width in the format below is kCodeWordSize - 1");
	int consumed = 0;
	if (std::sscanf (copy.c_str (), "%42s%n", codeWord, &consumed) != 1)
		return false;
	int items = 1;

	// Whatever is left of an over-long first word is skipped, as if the field had been wide enough.
	const char* rest = copy.c_str () + consumed;
	while (*rest != '\0' && !isWhiteSpace (*rest))
		++rest;

	static_assert (kValueCount == 7, "the format below scans seven values");
	const int more = std::sscanf (rest, "%f%*s %f %*s %f %*s %f %*s %f %*s %f %*s %f %*s %f", &version, &values[0],
	                              &values[1], &values[2], &values[3], &values[4], &values[5], &values[6]);
	if (more > 0)
		items += more;

	bool allFinite = true;
	for (std::size_t i = 0; i < kValueCount; ++i)
	{
		if (!std::isfinite (values[i]))
		{
			values[i] = 0.0f;
			allFinite = false;
		}
	}
	return items == 9 && version >= kMinimumVersion && allFinite;
}

//------------------------------------------------------------------------
bool hasProductCode (const char* text, std::size_t length)
{
	constexpr std::size_t kSearchedLength = 19;
	const std::string_view head = boundedText (text, length).substr (0, kSearchedLength);
	return head.find (kProductCode) != std::string_view::npos;
}

}  // namespace presets
}  // namespace k39
