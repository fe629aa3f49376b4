// The preset text: what is written, what the scan accepts, and the paste command's code test.
#include "presets/presettext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace k39 {
namespace presets {
namespace {

const std::string kDefaultText = "K39 010000\n"
                                 "Gain 0.5000000000\n"
                                 "Atk 0.7000000000\n"
                                 "Rel 0.4000000000\n"
                                 "Vol 0.5000000000\n"
                                 "Ratio 0.0400000000\n"
                                 "Headroom 1.0000000000\n"
                                 "Mix 1.0000000000\n";

const PresetValues kDefaults{0.5, 0.7, 0.4, 0.5, 0.04, 1.0, 1.0};

// The default text with one line replaced (line 0 is the header).
std::string withLine (int line, const std::string& replacement, std::string text = kDefaultText)
{
	std::size_t begin = 0;
	for (int i = 0; i < line; ++i)
		begin = text.find ('\n', begin) + 1;
	const std::size_t end = text.find ('\n', begin);
	return text.replace (begin, end - begin, replacement);
}

std::string replaceAll (std::string text, const std::string& from, const std::string& to)
{
	for (std::size_t at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size ()))
		text.replace (at, from.size (), to);
	return text;
}

struct Scan
{
	char codeWord[kCodeWordSize];
	float version = -1.0f;
	float values[kValueSlots];
	bool accepted = false;

	explicit Scan (const std::string& text)
	{
		std::memset (codeWord, 'x', sizeof (codeWord));
		std::fill (std::begin (values), std::end (values), 7.0f);
		accepted = scanPresetText (text.data (), text.size (), codeWord, version, values);
	}
};

TEST (PresetScan, TableOfTexts)
{
	using V = std::array<float, kValueCount>;
	const V defaults{0.5f, 0.7f, 0.4f, 0.5f, 0.04f, 1.0f, 1.0f};
	const std::string word42 (42, 'w');
	struct Case
	{
		const char* label;
		std::string text;
		bool accepted;
		V values;  // checked when accepted
		float version;
	} cases[] = {
	    {"example, version 010000", kDefaultText, true, defaults, 10000.0f},
	    {"version 9999", withLine (0, "K39 9999"), false, {}, 0},
	    {"version 10000", withLine (0, "K39 10000"), true, defaults, 10000.0f},
	    {"version 20000", withLine (0, "K39 20000"), true, defaults, 20000.0f},
	    {"version not a number", withLine (0, "K39 v1"), false, {}, 0},
	    {"six value lines", kDefaultText.substr (0, kDefaultText.find ("Mix")), false, {}, 0},
	    {"names ignored", withLine (1, "Mix 0.3"), true, {0.3f, 0.7f, 0.4f, 0.5f, 0.04f, 1.0f, 1.0f}, 10000.0f},
	    {"one line", replaceAll (kDefaultText, "\n", " "), true, defaults, 10000.0f},
	    {"carriage returns", replaceAll (kDefaultText, "\n", "\r\n"), true, defaults, 10000.0f},
	    {"tabs and blank lines", replaceAll (kDefaultText, " ", "\t\n\n"), true, defaults, 10000.0f},
	    {"foreign first word", withLine (0, "Preset 010000"), true, defaults, 10000.0f},
	    {"outside the unit range",
	     withLine (6, "Headroom 1.5"),
	     true,
	     {0.5f, 0.7f, 0.4f, 0.5f, 0.04f, 1.5f, 1.0f},
	     10000.0f},
	    {"negative", withLine (1, "Gain -0.2"), true, {-0.2f, 0.7f, 0.4f, 0.5f, 0.04f, 1.0f, 1.0f}, 10000.0f},
	    {"C number forms", withLine (1, "Gain 0x1p-2"), true, {0.25f, 0.7f, 0.4f, 0.5f, 0.04f, 1.0f, 1.0f}, 10000.0f},
	    {"exponent and plus sign",
	     withLine (4, "Vol +25e-2"),
	     true,
	     {0.5f, 0.7f, 0.4f, 0.25f, 0.04f, 1.0f, 1.0f},
	     10000.0f},
	    {"nan", withLine (3, "Rel nan"), false, {}, 0},
	    {"inf", withLine (5, "Ratio inf"), false, {}, 0},
	    {"-infinity", withLine (7, "Mix -infinity"), false, {}, 0},
	    {"beyond single precision", withLine (2, "Atk 1e39"), false, {}, 0},
	    {"first word of 42", withLine (0, word42 + " 010000"), true, defaults, 10000.0f},
	    {"first word of 43", withLine (0, word42 + "w 010000"), true, defaults, 10000.0f},
	    {"first word of 60", withLine (0, std::string (60, 'K') + " 010000"), true, defaults, 10000.0f},
	    {"trailing text ignored", kDefaultText + "Extra 0.9\n", true, defaults, 10000.0f},
	    {"empty", "", false, {}, 0},
	    {"white space only", " \r\n\t ", false, {}, 0},
	    {"first word only", "K39", false, {}, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.label);
		const Scan scan (c.text);
		EXPECT_EQ (scan.accepted, c.accepted);
		for (std::size_t i = 0; i < kValueSlots; ++i)
			ASSERT_TRUE (std::isfinite (scan.values[i])) << i;
		if (!c.accepted)
			continue;
		EXPECT_EQ (scan.version, c.version);
		for (std::size_t i = 0; i < kValueCount; ++i)
			EXPECT_EQ (scan.values[i], c.values[i]) << kLineNames[i];
		for (std::size_t i = kValueCount; i < kValueSlots; ++i)
			ASSERT_EQ (scan.values[i], 0.0f) << "slot " << i << " not cleared";
	}
}

TEST (PresetScan, FirstWordIsCutToItsFieldAndTheRestSkipped)
{
	const std::string longWord = "K39" + std::string (57, 'a') + "Z";  // 61 characters
	const Scan scan (withLine (0, longWord + " 20000"));
	ASSERT_TRUE (scan.accepted);
	EXPECT_EQ (std::string (scan.codeWord), longWord.substr (0, kCodeWordSize - 1));
	EXPECT_EQ (scan.version, 20000.0f);

	EXPECT_STREQ (Scan (withLine (0, "Preset 010000")).codeWord, "Preset");
}

TEST (PresetScan, RejectedTextLeavesNoValueFromBeforeAndNothingNonFinite)
{
	const Scan sixLines (kDefaultText.substr (0, kDefaultText.find ("Mix")));
	EXPECT_FALSE (sixLines.accepted);
	EXPECT_EQ (sixLines.values[5], 1.0f);  // the Headroom line still converted
	EXPECT_EQ (sixLines.values[6], 0.0f);  // cleared, not the 7 from before

	const Scan nan (withLine (3, "Rel nan"));
	EXPECT_FALSE (nan.accepted);
	EXPECT_EQ (nan.values[2], 0.0f);
	EXPECT_EQ (nan.values[6], 1.0f);
}

TEST (PresetScan, ReadsOnlyUpToTheGivenLengthOrTheFirstZero)
{
	// A cut inside the last value still converts what is left of it; a cut before it does not.
	const std::size_t mixValue = kDefaultText.find ("Mix ") + 4;
	char word[kCodeWordSize];
	float version = 0;
	float values[kValueSlots];
	EXPECT_FALSE (scanPresetText (kDefaultText.data (), mixValue, word, version, values));
	EXPECT_TRUE (scanPresetText (kDefaultText.data (), mixValue + 1, word, version, values));
	EXPECT_EQ (values[6], 1.0f);
	EXPECT_TRUE (scanPresetText (kDefaultText.data (), mixValue + 3, word, version, values));
	EXPECT_EQ (values[6], 1.0f);

	std::string zeroInside = kDefaultText;
	zeroInside[mixValue - 2] = '\0';
	EXPECT_FALSE (scanPresetText (zeroInside.data (), zeroInside.size (), word, version, values));
	EXPECT_FALSE (scanPresetText (nullptr, 0, word, version, values));
}

TEST (PresetApply, ValuesAreLimitedToTheUnitRangeInPresetOrder)
{
	struct Case
	{
		double in, out;
	} cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {0.25, 0.25}, {-0.0, 0.0}, {NAN, 0.0}, {1e30, 1.0}};
	for (const auto& c : cases)
		EXPECT_EQ (limitToUnit (c.in), c.out) << c.in;

	const Scan scan (withLine (7, "Mix -0.2", withLine (1, "Gain 1.5")));
	ASSERT_TRUE (scan.accepted);
	std::vector<std::pair<ParamTag, double>> applied;
	forEachPresetValue (scan.values, [&] (ParamTag tag, double v) { applied.emplace_back (tag, v); });
	const std::vector<std::pair<ParamTag, double>> expected{
	    {kTagGain, 1.0},   {kTagAttack, static_cast<double> (0.7f)}, {kTagRelease, static_cast<double> (0.4f)},
	    {kTagVolume, 0.5}, {kTagRatio, static_cast<double> (0.04f)}, {kTagHeadroom, 1.0},
	    {kTagMix, 0.0}};
	EXPECT_EQ (applied, expected);
}

//------------------------------------------------------------------------
TEST (PresetCompose, DefaultValuesByteForByte)
{
	const std::string text = composePresetText (kDefaults);
	EXPECT_EQ (text, kDefaultText);
	EXPECT_EQ (text.size (), kComposedLengthInUnitRange);

	const PresetValues extremes{0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0};
	EXPECT_EQ (composePresetText (extremes).size (), kComposedLengthInUnitRange);
}

TEST (PresetCompose, ValuesThatWentThroughSinglePrecision)
{
	const auto values = gatherPresetValues ([] (ParamTag tag) { return parameter (tag).processorInitial; });
	EXPECT_EQ (composePresetText (values), "K39 010000\n"
	                                       "Gain 0.5000000000\n"
	                                       "Atk 0.6999999881\n"
	                                       "Rel 0.4000000060\n"
	                                       "Vol 0.5000000000\n"
	                                       "Ratio 0.0399999991\n"
	                                       "Headroom 1.0000000000\n"
	                                       "Mix 1.0000000000\n");
}

TEST (PresetCompose, NeverWritesPastTheBufferAndWritesAllOrNothing)
{
	const std::size_t n = kComposedLengthInUnitRange;
	for (std::size_t capacity : {std::size_t (0), std::size_t (1), n / 2, n, n + 1, kTextCapacity})
	{
		SCOPED_TRACE (capacity);
		std::vector<char> buffer (capacity + 8, '#');
		const std::size_t length = composePresetText (kDefaults, buffer.data (), capacity);
		for (std::size_t i = capacity; i < buffer.size (); ++i)
			ASSERT_EQ (buffer[i], '#') << "written past the capacity at " << i;
		if (capacity > n)
		{
			EXPECT_EQ (length, n);
			EXPECT_EQ (std::string (buffer.data ()), kDefaultText);
		}
		else
		{
			EXPECT_EQ (length, 0u);
			if (capacity > 0)
			{
				EXPECT_EQ (buffer[0], '\0');
			}
		}
	}
}

TEST (PresetCompose, ComposedTextScansBack)
{
	const PresetValues values{0.0, 0.123456789, 1.0, 0.999999, 0.15, 0.5, 1e-9};
	const std::string text = composePresetText (values);
	const Scan scan (text);
	ASSERT_TRUE (scan.accepted);
	EXPECT_STREQ (scan.codeWord, kProductCode);
	for (std::size_t i = 0; i < kValueCount; ++i)
		EXPECT_NEAR (scan.values[i], values[i], 1e-7) << kLineNames[i];
}

// A host may set a locale whose decimal point is a comma; presets must read and write the same
// everywhere. Runs where such a locale can be had: the POSIX names on Linux (the build compiles
// de_DE when the locale sources are installed), the Windows names under Windows and wine.
TEST (PresetLocale, DecimalCommaLocaleChangesNothing)
{
	const std::string previous = std::setlocale (LC_ALL, nullptr);
	const std::string commaText = replaceAll (kDefaultText, ".", ",");
	const Scan commaInC (commaText);
	const char* found = nullptr;
	for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "German_Germany.1252",
	                         "French_France.1252", "de_DE"})
		if (std::setlocale (LC_ALL, name) && std::strcmp (std::localeconv ()->decimal_point, ",") == 0)
		{
			found = name;
			break;
		}
	if (!found)
	{
		std::setlocale (LC_ALL, previous.c_str ());
		GTEST_SKIP () << "no locale with a decimal comma installed";
	}
	const std::string text = composePresetText (kDefaults);
	const Scan scan (kDefaultText);
	const Scan comma (commaText);
	std::setlocale (LC_ALL, previous.c_str ());

	EXPECT_EQ (text, kDefaultText) << found;
	EXPECT_TRUE (scan.accepted) << found;
	EXPECT_EQ (scan.version, 10000.0f) << found;
	const float expected[kValueCount] = {0.5f, 0.7f, 0.4f, 0.5f, 0.04f, 1.0f, 1.0f};
	for (std::size_t i = 0; i < kValueCount; ++i)
		EXPECT_EQ (scan.values[i], expected[i]) << found << ": " << kLineNames[i];
	// A text written with commas reads as it does in the "C" locale: not as a preset.
	EXPECT_FALSE (commaInC.accepted);
	EXPECT_EQ (comma.accepted, commaInC.accepted) << found;
	for (std::size_t i = 0; i < kValueCount; ++i)
		EXPECT_EQ (comma.values[i], commaInC.values[i]) << found << ": " << kLineNames[i];
}

//------------------------------------------------------------------------
TEST (PresetProductCode, MustLieWithinTheFirst19Characters)
{
	const std::string rest = " 010000\nGain 0.5\n";
	struct Case
	{
		std::string text;
		bool found;
	} cases[] = {
	    {kDefaultText, true},
	    {std::string (16, 'a') + "K39" + rest, true},
	    {std::string (17, 'a') + "K39" + rest, false},
	    {"Preset 010000000000\nK39 0.5\n", false},
	    {"xK39", true},
	    {"K3", false},
	    {"k39 010000", false},
	    {"", false},
	    {std::string ("K3\0"
	                  "9",
	                  4),
	     false},
	};
	for (const auto& c : cases)
		EXPECT_EQ (hasProductCode (c.text.data (), c.text.size ()), c.found) << c.text;

	const std::string edge = std::string (16, 'a') + "K39";
	EXPECT_FALSE (hasProductCode (edge.data (), edge.size () - 1));  // cut by the length
	EXPECT_FALSE (hasProductCode (nullptr, 0));
}

}  // namespace
}  // namespace presets
}  // namespace k39
