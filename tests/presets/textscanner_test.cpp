// The text scanner against the C library's scanf: the number forms it takes, where it stops, what
// it gives, and the words around the numbers.
#include "presets/textscanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace k39 {
namespace presets {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity ();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN ();

// Same number, with NaNs equal to each other and zeros told apart by their sign.
bool sameFloat (float a, float b)
{
	if (std::isnan (a) || std::isnan (b))
		return std::isnan (a) && std::isnan (b) && std::signbit (a) == std::signbit (b);
	return a == b && std::signbit (a) == std::signbit (b);
}

// What "%f%n" gives for these texts in the "C" locale: the value and the characters read, or no
// conversion at all.
TEST (TextScannerFloat, TableOfNumberForms)
{
	const std::optional<float> kNone;
	struct Case
	{
		const char* text;
		std::optional<float> value;
		std::size_t end;
	} cases[] = {
	    // signs, white space, points, exponents
	    {"0.5", 0x1p-1f, 3},
	    {"+0.5", 0x1p-1f, 4},
	    {" \t\n\v\f\r-0.5", -0x1p-1f, 10},
	    {"-0", -0.0f, 2},
	    {"+.5", 0x1p-1f, 3},
	    {"5.", 5.0f, 2},
	    {"1.e3", 1000.0f, 4},
	    {"1.5E3", 1500.0f, 5},
	    {"0e5", 0.0f, 3},
	    {"0.e5", 0.0f, 4},
	    // a number cut short or followed by what cannot continue it
	    {"1e", 1.0f, 2},
	    {"1e+", 1.0f, 3},
	    {"1E-3x", 0x1.0624dep-10f, 4},
	    {"1e+-5", 1.0f, 3},
	    {"1e5e5", 100000.0f, 3},
	    {"1ee5", 1.0f, 2},
	    {"1.2.3", 0x1.333334p+0f, 3},
	    {"0..5", 0.0f, 2},
	    {"0.5,3", 0x1p-1f, 3},
	    {"1,5", 1.0f, 1},
	    {"1p3", 1.0f, 1},
	    // no number
	    {"", kNone, 0},
	    {" \n ", kNone, 0},
	    {".", kNone, 0},
	    {"-.", kNone, 0},
	    {".e5", kNone, 0},
	    {"+", kNone, 0},
	    {"-", kNone, 0},
	    {"--1", kNone, 0},
	    {"e5", kNone, 0},
	    {",5", kNone, 0},
	    {"\xa0"
	     "1",
	     kNone, 0},
	    // hexadecimal
	    {"0x1.8p1", 3.0f, 7},
	    {"0X1P+3", 8.0f, 6},
	    {"0xAbC", 2748.0f, 5},
	    {"0x1e3", 483.0f, 5},
	    {"0x1.8e", 0x1.8ep+0f, 6},
	    {"0x1p", 1.0f, 4},
	    {"0x1p1f", 2.0f, 5},
	    {"0x.8", 0.5f, 4},
	    {"0x.", 0.0f, 3},
	    {"0x.p1", 0.0f, 3},
	    {"0x", kNone, 0},
	    {"-0x", kNone, 0},
	    {"0xp1", kNone, 0},
	    {"0xg", kNone, 0},
	    {"0x-1", kNone, 0},
	    // words
	    {"nan", kNan, 3},
	    {"-NaN", -kNan, 4},
	    {"nan(12)", kNan, 3},
	    {"na", kNone, 0},
	    {"inf", kInf, 3},
	    {"-INF", -kInf, 4},
	    {"infinity", kInf, 8},
	    {"+InFiNiTy5", kInf, 9},
	    {"infx", kInf, 3},
	    {"infin", kNone, 0},
	    {"infix", kNone, 0},
	    // range and rounding
	    {"1e39", kInf, 4},
	    {"-3.4028236e38", -kInf, 13},
	    {"3.40282356e38", 0x1.fffffep+127f, 13},
	    {"1e-40", 0x1.16c2p-133f, 5},
	    {"8e-46", 0x1p-149f, 5},
	    {"-1e-46", -0.0f, 6},
	    {"1e99999999999999999999", kInf, 22},
	    {"1e-99999999999999999999", 0.0f, 23},
	    {"0x1p-149", 0x1p-149f, 8},
	    {"0x1p-150", 0.0f, 8},
	    {"-0x1p200", -kInf, 8},
	    {"0x10000000000000000000000000000000000000000000000000p-64", kInf, 56},             // 2^132
	    {"0x.0000000000000000000000000000000000000000000000000000000000001p70", 0.0f, 67},  // 2^-174
	    {"0x1.0000018p0", 0x1.000002p+0f, 13},
	    {"1.00000005960464477539062500000000000000000001", 0x1.000002p+0f, 46},
	    {"1.000000059604644775390625", 1.0f, 26},
	    {"0.0000000000000000000000000000000000000000000000000000001e55", 1.0f, 60},
	    {"99999999999999999999999999e-26", 1.0f, 30},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.text);
		TextScanner scanner (c.text);
		float value = 7.0f;
		const bool converted = scanner.readFloat (value);
		ASSERT_EQ (converted, c.value.has_value ());
		if (!converted)
		{
			EXPECT_EQ (value, 7.0f) << "written without a conversion";
			continue;
		}
		EXPECT_TRUE (sameFloat (value, *c.value)) << value << " (" << std::hexfloat << value << ")";
		EXPECT_EQ (scanner.position (), c.end);
	}
}

TEST (TextScannerWords, WordsAreCutSkippedAndEndOnlyAtCWhiteSpace)
{
	char field[5];
	std::memset (field, 'x', sizeof field);
	TextScanner scanner ("  abcdefg\t\xa0\xe4h  \v\f");
	ASSERT_TRUE (scanner.readWord (field, sizeof field));
	EXPECT_STREQ (field, "abcd");
	EXPECT_EQ (scanner.position (), 6u);  // inside the word: the rest is still there
	scanner.skipRestOfWord ();
	EXPECT_EQ (scanner.position (), 9u);
	scanner.skipRestOfWord ();  // between words: nothing
	EXPECT_EQ (scanner.position (), 9u);
	ASSERT_TRUE (scanner.readWord (field, sizeof field));
	EXPECT_STREQ (field, "\xa0\xe4h");  // bytes above 127 are not white space
	std::memset (field, 'x', sizeof field);
	EXPECT_FALSE (scanner.readWord (field, sizeof field));
	EXPECT_EQ (field[0], 'x');

	TextScanner words ("one two\r\n\r\nthree");
	EXPECT_TRUE (words.skipWord ());
	EXPECT_TRUE (words.skipWord ());
	EXPECT_TRUE (words.skipWord ());
	EXPECT_EQ (words.position (), 16u);
	EXPECT_FALSE (words.skipWord ());
	EXPECT_FALSE (TextScanner ("").skipWord ());
}

TEST (TextScannerFloat, StopsAtTheEndOfItsTextWithoutAZero)
{
	// The text is a view: a number at its end is not continued by what lies behind it.
	const char buffer[] = "0x1p3e";
	TextScanner scanner (std::string_view (buffer, 4));
	float value = 0;
	ASSERT_TRUE (scanner.readFloat (value));
	EXPECT_EQ (value, 1.0f);
	EXPECT_EQ (scanner.position (), 4u);
	EXPECT_FALSE (TextScanner (std::string_view (buffer, 2)).readFloat (value));
}

#if defined(__GLIBC__)
// Every short text over the characters that make numbers, and long random numbers, read by the
// scanner and by sscanf "%f%n" (the C locale, as the test process runs). The table above holds
// the same behaviour as known values for the C libraries this cannot run against.
class TextScannerAgainstSscanf : public ::testing::Test
{
protected:
	int compared = 0;

	void compare (const std::string& text)
	{
		float expected = 7.0f;
		int end = -1;
		const bool sscanfConverted = std::sscanf (text.c_str (), "%f%n", &expected, &end) == 1;
		TextScanner scanner (text);
		float value = 7.0f;
		const bool converted = scanner.readFloat (value);
		ASSERT_EQ (converted, sscanfConverted) << '"' << text << '"';
		if (converted)
		{
			ASSERT_TRUE (sameFloat (value, expected)) << '"' << text << "\": " << value << " against " << expected;
			ASSERT_EQ (scanner.position (), static_cast<std::size_t> (end)) << '"' << text << '"';
		}
		++compared;
	}
};

TEST_F (TextScannerAgainstSscanf, EveryShortText)
{
	const std::string alphabet = "018afeEpPxX.+-ni ";
	std::string text;
	std::vector<std::size_t> digits;
	int texts = 0;
	for (std::size_t length = 1, count = alphabet.size (); length <= 5; ++length, count *= alphabet.size ())
	{
		texts += static_cast<int> (count);
		digits.assign (length, 0);
		for (;;)
		{
			text.resize (length);
			for (std::size_t i = 0; i < length; ++i)
				text[i] = alphabet[digits[i]];
			compare (text);
			if (HasFatalFailure ())
				return;
			std::size_t i = 0;
			while (i < length && ++digits[i] == alphabet.size ())
				digits[i++] = 0;
			if (i == length)
				break;
		}
	}
	EXPECT_EQ (compared, texts);
}

TEST_F (TextScannerAgainstSscanf, LongRandomNumbers)
{
	std::mt19937 rng (0x6b3339);
	auto below = [&] (int n) { return std::uniform_int_distribution<int> (0, n - 1) (rng); };
	const char* const hexDigits = "0123456789abcdefABCDEF";
	for (int n = 0; n < 20000; ++n)
	{
		const bool hex = below (3) == 0;
		std::string text = below (2) ? "-" : "";
		if (hex)
			text += "0x";
		const int mantissaDigits = 1 + below (below (2) ? 12 : 80);
		const int point = below (mantissaDigits + 2) - 1;  // -1: none
		const int leadingZeros = below (3) == 0 ? below (50) : 0;
		text += std::string (static_cast<std::size_t> (leadingZeros), '0');
		for (int i = 0; i < mantissaDigits; ++i)
		{
			if (i == point)
				text += '.';
			text += hex ? hexDigits[below (22)] : static_cast<char> ('0' + below (10));
		}
		if (below (3))
		{
			text += hex ? 'p' : 'e';
			if (below (2))
				text += below (2) ? '-' : '+';
			text += std::to_string (below (hex ? 320 : 100));
		}
		compare (text);
		if (HasFatalFailure ())
			return;
	}
}
#endif

}  // namespace
}  // namespace presets
}  // namespace k39
