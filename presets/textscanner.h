// Reads white-space separated words and numbers from a text, the way the C library's scanf reads
// "%s", "%*s" and "%f" in the "C" locale, but without the C library: the result never depends on
// the locale a host process (or another thread of it) has set. Portable: standard library only.
#pragma once

#include <cstddef>
#include <string_view>

namespace k39 {
namespace presets {

class TextScanner
{
public:
	explicit TextScanner (std::string_view text)
	    : text (text)
	{}

	// As "%Ns" with N = fieldSize - 1: skips white space, then copies the word, cut to
	// fieldSize - 1 characters, into `field` with a terminating zero. Reading goes on right after
	// the copied characters (the uncopied rest of a long word is still there). False (and `field`
	// untouched) when only white space is left. fieldSize must be at least 2.
	bool readWord (char* field, std::size_t fieldSize);

	// As "%*s": skips white space, then one word. False when only white space is left.
	bool skipWord ();

	// Skips the rest of the current word, if reading stopped inside one; nothing otherwise.
	void skipRestOfWord ();

	// As "%f": skips white space, takes the longest run of characters that begins a number in the
	// scanf sense and converts it as strtof would (correctly rounded; beyond the float range it
	// gives an infinity, below it a zero, both signed). The forms:
	//   [+-] digits [. digits] [e|E [+-] digits]          at least one digit before the exponent
	//   [+-] 0x|0X hexdigits [. hexdigits] [p|P [+-] digits]
	//   [+-] nan | inf | infinity                         letters in any case
	// An exponent letter without digits after it is read but adds nothing ("1e+" is 1, and reading
	// goes on after the '+'); a second '.' or exponent ends the number. "0x" followed by neither a
	// hex digit nor a '.' is no number, and "0x." reads as 0. "nan(...)" reads as "nan" and leaves
	// the parenthesis. False (and `value` untouched) when no number begins here.
	bool readFloat (float& value);

	// The position reached, as an offset into the text.
	std::size_t position () const { return pos; }

private:
	std::string_view text;
	std::size_t pos = 0;

	bool atEnd () const { return pos >= text.size (); }
	char peek () const { return text[pos]; }
	void skipWhiteSpace ();
	// Takes `word` (lower case) if the text continues with it in any case.
	bool takeLetters (std::string_view word);
};

}  // namespace presets
}  // namespace k39
