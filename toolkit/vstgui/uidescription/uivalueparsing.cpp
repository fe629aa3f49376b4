#include "uivalueparsing.h"

#include <charconv>
#include <cmath>

namespace VSTGUI {
namespace UIValueParsing {

std::string trim (const std::string& s)
{
	size_t a = s.find_first_not_of (" \t\r\n"), b = s.find_last_not_of (" \t\r\n");
	return a == std::string::npos ? std::string () : s.substr (a, b - a + 1);
}

// Locale-independent number parsing of the whole (trimmed) string.
bool parseDouble (const std::string& text, double& out)
{
	std::string s = trim (text);
	if (s.empty ())
		return false;
	const char* first = s.data ();
	if (*first == '+')
		++first;
	auto r = std::from_chars (first, s.data () + s.size (), out);
	return r.ec == std::errc () && r.ptr == s.data () + s.size () && std::isfinite (out);
}

bool parseInt (const std::string& text, int32& out)
{
	std::string s = trim (text);
	if (s.empty ())
		return false;
	auto r = std::from_chars (s.data (), s.data () + s.size (), out);
	return r.ec == std::errc () && r.ptr == s.data () + s.size ();
}

bool parsePair (const std::string& text, double& a, double& b)
{
	auto comma = text.find (',');
	if (comma == std::string::npos)
		return false;
	return parseDouble (text.substr (0, comma), a) && parseDouble (text.substr (comma + 1), b);
}

bool parseHexColor (const std::string& text, CColor& color)
{
	std::string s = trim (text);
	if (s.size () != 7 && s.size () != 9)
		return false;
	if (s[0] != '#')
		return false;
	uint8 v[4] = {0, 0, 0, 255};
	for (size_t i = 0; i * 2 + 1 < s.size (); ++i)
	{
		unsigned value = 0;
		auto r = std::from_chars (s.data () + 1 + i * 2, s.data () + 3 + i * 2, value, 16);
		if (r.ec != std::errc () || r.ptr != s.data () + 3 + i * 2)
			return false;
		v[i] = static_cast<uint8> (value);
	}
	color = CColor (v[0], v[1], v[2], v[3]);
	return true;
}

}  // namespace UIValueParsing
}  // namespace VSTGUI
