// Words and numbers read as scanf reads them in the "C" locale, with std::from_chars (which never
// looks at the locale) doing the conversion of the digits.
#include "presets/textscanner.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace k39 {
namespace presets {
namespace {

// The "C" locale's isspace: what scanf skips and what ends a "%s" word.
bool isWhiteSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDecimalDigit (char c) { return c >= '0' && c <= '9'; }

char toLowerAscii (char c) { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; }

bool isHexDigit (char c)
{
	const char lower = toLowerAscii (c);
	return isDecimalDigit (c) || (lower >= 'a' && lower <= 'f');
}

// Whether `number` (digits with an optional point, then optionally the exponent letter, a sign and
// decimal digits; in base 16 with a binary exponent when `hex`) is at least about 1 in magnitude.
// Only used to tell an overflow from an underflow, which lie far on either side of 1, so the
// estimate may be off by a factor of the base.
bool magnitudeAtLeastOne (std::string_view number, bool hex)
{
	const char exponentLetter = hex ? 'p' : 'e';
	long long scale = 0;  // the number is 0.ddd (first digit not zero) times base^scale
	bool seenNonZero = false;
	bool afterPoint = false;
	std::size_t i = 0;
	for (; i < number.size () && toLowerAscii (number[i]) != exponentLetter; ++i)
	{
		const char c = number[i];
		if (c == '.')
			afterPoint = true;
		else if (!afterPoint && (seenNonZero || c != '0'))
		{
			seenNonZero = true;
			++scale;
		}
		else if (afterPoint && !seenNonZero)
		{
			if (c == '0')
				--scale;
			else
				seenNonZero = true;
		}
	}
	if (!seenNonZero)
		return false;

	long long exponent = 0;
	bool negativeExponent = false;
	if (i < number.size ())
		++i;  // the exponent letter
	if (i < number.size () && (number[i] == '+' || number[i] == '-'))
		negativeExponent = number[i++] == '-';
	constexpr long long kSaturated = 1000000000000LL;  // far beyond any float, and no overflow below
	for (; i < number.size (); ++i)
		exponent = std::min (kSaturated, exponent * 10 + (number[i] - '0'));
	if (negativeExponent)
		exponent = -exponent;
	return (hex ? 4 * scale + exponent : scale + exponent) > 0;
}

}  // namespace

//------------------------------------------------------------------------
void TextScanner::skipWhiteSpace ()
{
	while (!atEnd () && isWhiteSpace (peek ()))
		++pos;
}

void TextScanner::skipRestOfWord ()
{
	while (!atEnd () && !isWhiteSpace (peek ()))
		++pos;
}

bool TextScanner::readWord (char* field, std::size_t fieldSize)
{
	skipWhiteSpace ();
	if (atEnd ())
		return false;
	std::size_t n = 0;
	for (; n + 1 < fieldSize && !atEnd () && !isWhiteSpace (peek ()); ++n)
		field[n] = text[pos++];
	field[n] = '\0';
	return true;
}

bool TextScanner::skipWord ()
{
	skipWhiteSpace ();
	if (atEnd ())
		return false;
	skipRestOfWord ();
	return true;
}

bool TextScanner::takeLetters (std::string_view word)
{
	for (const char letter : word)
	{
		if (atEnd () || toLowerAscii (peek ()) != letter)
			return false;
		++pos;
	}
	return true;
}

//------------------------------------------------------------------------
bool TextScanner::readFloat (float& value)
{
	skipWhiteSpace ();
	if (atEnd ())
		return false;
	bool negative = false;
	if (peek () == '+' || peek () == '-')
	{
		negative = peek () == '-';
		++pos;
		if (atEnd ())
			return false;
	}
	auto withSign = [negative] (float magnitude) { return negative ? -magnitude : magnitude; };

	if (toLowerAscii (peek ()) == 'n')
	{
		if (!takeLetters ("nan"))
			return false;
		value = withSign (std::numeric_limits<float>::quiet_NaN ());
		return true;
	}
	if (toLowerAscii (peek ()) == 'i')
	{
		if (!takeLetters ("inf"))
			return false;
		// "inf" may go on to "infinity", but then the whole word must follow.
		if (!atEnd () && toLowerAscii (peek ()) == 'i' && !takeLetters ("inity"))
			return false;
		value = withSign (std::numeric_limits<float>::infinity ());
		return true;
	}

	// The run of characters scanf takes for a number: it stops at the first character that cannot
	// continue one, even when what it has taken is not a whole number ("1e", "0x.").
	const std::size_t numberStart = pos;
	const bool hex = peek () == '0' && pos + 1 < text.size () && toLowerAscii (text[pos + 1]) == 'x';
	if (hex)
		pos += 2;
	const std::size_t mantissaStart = pos;
	const char exponentLetter = hex ? 'p' : 'e';
	bool gotDigit = false;
	bool gotPoint = false;
	bool gotExponent = false;
	std::size_t exponentAt = 0;
	for (; !atEnd (); ++pos)
	{
		const char c = peek ();
		if (isDecimalDigit (c) || (hex && !gotExponent && isHexDigit (c)))
			gotDigit = true;
		else if (gotExponent && pos == exponentAt + 1 && (c == '+' || c == '-'))
			continue;
		else if (gotDigit && !gotExponent && toLowerAscii (c) == exponentLetter)
		{
			gotExponent = true;
			gotPoint = true;  // no point after the exponent letter
			exponentAt = pos;
		}
		else if (!gotPoint && c == '.')
			gotPoint = true;
		else
			break;
	}
	if (pos == numberStart || (hex && pos == mantissaStart))
		return false;  // no character of a number (after any sign), or "0x" alone

	// What strtof makes of the run: its longest prefix that is a number. A mantissa without a
	// digit is none ("."), except after "0x", where the "0" is; an exponent without digits is
	// dropped.
	if (!gotDigit)
	{
		if (!hex)
			return false;
		value = withSign (0.0f);
		return true;
	}
	const bool exponentHasDigits = gotExponent && pos > exponentAt + 1 && isDecimalDigit (text[pos - 1]);
	const std::size_t numberEnd = gotExponent && !exponentHasDigits ? exponentAt : pos;

	const std::string_view number = text.substr (mantissaStart, numberEnd - mantissaStart);
	float magnitude = 0.0f;
	const auto result = std::from_chars (number.data (), number.data () + number.size (), magnitude,
	                                     hex ? std::chars_format::hex : std::chars_format::general);
	if (result.ec == std::errc::result_out_of_range)
		magnitude = magnitudeAtLeastOne (number, hex) ? std::numeric_limits<float>::infinity () : 0.0f;
	else if (result.ec != std::errc () || result.ptr != number.data () + number.size ())
		return false;  // not reached: every form taken above is one std::from_chars reads whole
	value = withSign (magnitude);
	return true;
}

}  // namespace presets
}  // namespace k39
