// Seeded random and mutated texts against the scan, and random values against the composer.
// Every input sits in a heap block of exactly its own size, so a sanitizer build catches any
// read or write past it.
#include "presets/presettext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace k39 {
namespace presets {
namespace {

const char* const kTokens[] = {
    "nan", "inf", "-inf", "infinity", "nan(12)", "1e39", "-1e39", "1e-50",        "0x1p-3", "0x",
    "1e",  "+",   "-",    ".",        "1.5",     "-0.2", "K39",   "010000",       "9999",   "20000",
    " ",   "\t",  "\r\n", "\n",       "\v\f",    "Gain", "Mix",   "0.5000000000", "e5",     "1,5",
};

// The scan as the plain C library does it, with a first word cut to 42 characters beforehand.
struct Reference
{
	std::string word;
	bool accepted = false;
	float values[kValueCount]{};

	explicit Reference (std::string text)
	{
		text = text.substr (0, std::strlen (text.c_str ()));
		const std::size_t begin = text.find_first_not_of (" \t\n\v\f\r");
		if (begin != std::string::npos)
		{
			const std::size_t end = std::min (text.find_first_of (" \t\n\v\f\r", begin), text.size ());
			if (end - begin > kCodeWordSize - 1)
				text.erase (begin + kCodeWordSize - 1, end - begin - (kCodeWordSize - 1));
		}
		std::vector<char> buffer (text.size () + 1);
		float version = 0;
		const int n =
		    std::sscanf (text.c_str (), "%s %f%*s %f %*s %f %*s %f %*s %f %*s %f %*s %f %*s %f", buffer.data (),
		                 &version, &values[0], &values[1], &values[2], &values[3], &values[4], &values[5], &values[6]);
		word = n >= 1 ? buffer.data () : "";
		accepted = n == 9 && version >= kMinimumVersion;
		for (float v : values)
			accepted = accepted && std::isfinite (v);
	}
};

class PresetFuzz : public ::testing::Test
{
protected:
	std::mt19937 rng{0x6b3339};

	std::size_t below (std::size_t n) { return std::uniform_int_distribution<std::size_t> (0, n - 1) (rng); }

	std::string randomBytes (std::size_t n)
	{
		std::string s (n, '\0');
		for (char& c : s)
			c = static_cast<char> (below (256));
		return s;
	}

	std::string mutated (std::string text)
	{
		for (std::size_t m = 1 + below (6); m > 0 && !text.empty (); --m)
		{
			const std::size_t at = below (text.size ());
			switch (below (5))
			{
				case 0:
					text[at] = static_cast<char> (below (256));
					break;
				case 1:
					text.insert (at, kTokens[below (std::size (kTokens))]);
					break;
				case 2:
					text.erase (at, 1 + below (12));
					break;
				case 3:
					text.insert (at, std::string (1 + below (80), static_cast<char> ('!' + below (90))));
					break;
				default:
				{
					// Replace a whole word by a token.
					const std::size_t end = std::min (text.find_first_of (" \n", at), text.size ());
					text.replace (at, end - at, kTokens[below (std::size (kTokens))]);
				}
			}
		}
		return text;
	}

	// A text of kTextCapacity - 1 or kTextCapacity bytes: a preset followed or preceded by padding.
	std::string atTheLimit (const std::string& preset)
	{
		const std::size_t size = kTextCapacity - below (2);
		std::string pad (size - std::min (size, preset.size ()), below (2) ? ' ' : 'x');
		std::string text = below (2) ? preset + pad : pad + preset;
		text.resize (size, ' ');
		return text;
	}
};

TEST_F (PresetFuzz, ScanStaysInsideItsInputAndAgreesWithTheCLibrary)
{
	const std::string preset = composePresetText ({0.5, 0.7, 0.4, 0.5, 0.04, 1.0, 1.0});
	int accepted = 0;
	constexpr int kTexts = 4000;
	for (int i = 0; i < kTexts; ++i)
	{
		std::string text;
		switch (i % 5)
		{
			case 0:
				text = randomBytes (below (300));
				break;
			case 1:
			case 2:
				text = mutated (preset);
				break;
			case 3:
				text = mutated (mutated (preset) + mutated (preset));
				break;
			default:
				text = i % 10 == 4 ? atTheLimit (mutated (preset)) : randomBytes (kTextCapacity - below (2));
		}
		SCOPED_TRACE (testing::Message () << "text " << i << ": " << text.substr (0, 200));

		std::unique_ptr<char[]> block (new char[text.size ()]);
		std::memcpy (block.get (), text.data (), text.size ());
		char word[kCodeWordSize];
		std::memset (word, 'x', sizeof (word));
		float version = 0;
		float values[kValueSlots];
		const bool ok = scanPresetText (block.get (), text.size (), word, version, values);
		hasProductCode (block.get (), text.size ());

		for (float v : values)
			ASSERT_TRUE (std::isfinite (v));
		const Reference ref (text);
		ASSERT_EQ (ok, ref.accepted);
		if (!ok)
			continue;
		++accepted;
		ASSERT_EQ (std::string (word), ref.word);
		ASSERT_GE (version, kMinimumVersion);
		for (std::size_t k = 0; k < kValueCount; ++k)
			ASSERT_EQ (values[k], ref.values[k]) << k;
	}
	// The mutations must leave enough texts valid for the comparison of values to mean something.
	EXPECT_GT (accepted, kTexts / 10);
}

TEST_F (PresetFuzz, ComposeMatchesPrintfAndStaysInsideItsBuffer)
{
	std::uniform_real_distribution<double> unit (0.0, 1.0);
	for (int i = 0; i < 3000; ++i)
	{
		PresetValues values;
		for (double& v : values)
		{
			switch (below (4))
			{
				case 0:
				{
					std::uint64_t bits = (static_cast<std::uint64_t> (rng ()) << 32) | rng ();
					std::memcpy (&v, &bits, sizeof v);  // any double: huge, tiny, nan, inf
					break;
				}
				case 1:
					v = static_cast<double> (static_cast<float> (unit (rng)));
					break;
				default:
					v = unit (rng);
			}
		}
		std::string expected = kHeaderLine;
		for (std::size_t k = 0; k < kValueCount; ++k)
		{
			char line[400];
			std::snprintf (line, sizeof line, "%s %.10f\n", kLineNames[k], values[k]);
			expected += line;
		}

		const std::size_t capacity = i % 3 == 0 ? kTextCapacity : below (expected.size () + 3);
		SCOPED_TRACE (testing::Message () << "capacity " << capacity << "\n" << expected);
		std::unique_ptr<char[]> block (new char[capacity]);
		const std::size_t length = composePresetText (values, block.get (), capacity);
		if (expected.size () < capacity)
		{
			ASSERT_EQ (length, expected.size ());
			ASSERT_EQ (std::string (block.get ()), expected);
		}
		else
		{
			ASSERT_EQ (length, 0u);
			if (capacity > 0)
			{
				ASSERT_EQ (block[0], '\0');
			}
		}
	}
}

}  // namespace
}  // namespace presets
}  // namespace k39
