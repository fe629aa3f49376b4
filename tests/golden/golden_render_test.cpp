// Golden renders: fixed renders through the whole processor, as a host runs it, compared by
// SHA-256 digests of their output bits and meter values with renders.sha256. The file is the
// same for every platform and build type, so a difference anywhere in the sound path on any of
// them shows here. A deliberate change of the sound rewrites the file:
//   K39_GOLDEN_UPDATE=1 build/tests/golden/k39_golden_tests
// and the commit says why the sound changed.
#include "golden/sha256.h"
#include "integration/audio.h"
#include "integration/bundle.h"

#include "shared/parameters.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::test {
namespace {

// Long enough to pass the start-up mute (47,999 samples) and most of the fade-in.
constexpr int kRenderLength = 60416;  // a whole number of blocks of every size

struct Render
{
	std::string name;
	int channels = 2;
	double rate = 48000;
	int block = 512;
	int32 sampleSize = kSample32;
	std::vector<std::pair<ParamID, double>> parameters;  // sent with the first block
	bool bypassMidway = false;                           // on at 54,000 samples, off at 57,000
};

std::vector<Render> renders ()
{
	std::vector<Render> list;
	for (int channels : {2, 1})
		for (double rate : {44100.0, 48000.0, 96000.0})
			for (int block : {1, 64, 512})
			{
				Render r;
				r.name = "defaults_ch" + std::to_string (channels) + "_" + std::to_string (static_cast<int> (rate)) +
				         "_block" + std::to_string (block);
				r.channels = channels;
				r.rate = rate;
				r.block = block;
				list.push_back (r);
			}
	auto add = [&] (std::string name, std::vector<std::pair<ParamID, double>> parameters) {
		Render r;
		r.name = std::move (name);
		r.parameters = std::move (parameters);
		list.push_back (r);
	};
	// Every Ratio row, driven hard enough to compress.
	for (int row = 0; row < 16; ++row)
		add ("ratio_row" + std::to_string (row), {{kTagRatio, row * 0.01}, {kTagGain, 0.75}});
	add ("gain_0", {{kTagGain, 0.0}});
	add ("gain_1", {{kTagGain, 1.0}});
	add ("headroom_0", {{kTagHeadroom, 0.0}});
	add ("headroom_1_gain_1", {{kTagHeadroom, 1.0}, {kTagGain, 1.0}});
	add ("mix_0", {{kTagMix, 0.0}});
	add ("mix_0.5", {{kTagMix, 0.5}});
	add ("mix_1_attack_1_release_1", {{kTagMix, 1.0}, {kTagAttack, 1.0}, {kTagRelease, 1.0}});
	add ("volume_0", {{kTagVolume, 0.0}});
	add ("volume_1", {{kTagVolume, 1.0}});
	{
		Render r;
		r.name = "bypass_midway";
		r.bypassMidway = true;
		list.push_back (r);
	}
	for (int channels : {2, 1})
	{
		Render r;
		r.name = "double_ch" + std::to_string (channels) + "_44100_block64_gain_1";
		r.channels = channels;
		r.rate = 44100;
		r.block = 64;
		r.sampleSize = kSample64;
		r.parameters = {{kTagGain, 1.0}, {kTagRatio, 0.08}};
		list.push_back (r);
	}
	return list;
}

// The input, from integer arithmetic and exact single-precision steps only, so that it is the
// same everywhere: noise with a square wave below it, in sections of different levels (one of
// them over full scale).
std::vector<float> input (uint32_t seed)
{
	static const float kLevels[] = {0.05f, 0.3f, 0.9f, 0.6f, 1.8f, 0.15f};
	std::vector<float> x (kRenderLength);
	uint32_t state = seed;
	for (int n = 0; n < kRenderLength; ++n)
	{
		state = state * 1664525u + 1013904223u;
		const float noise = static_cast<float> (static_cast<int32_t> (state >> 8) - 8388608) * (1.0f / 8388608.0f);
		const float square = (n / 200) % 2 == 0 ? 0.25f : -0.25f;
		x[n] = (noise * 0.5f + square) * kLevels[(n / 6000) % 6];
	}
	return x;
}

// Little-endian bytes, so that the digests do not depend on the byte order either.
template <typename Word>
void addLittleEndian (Sha256& h, Word w)
{
	uint8_t bytes[sizeof (Word)];
	for (size_t i = 0; i < sizeof (Word); ++i)
		bytes[i] = static_cast<uint8_t> (w >> (8 * i));
	h.add (bytes, sizeof bytes);
}

template <typename Sample>
void addSample (Sha256& h, Sample s)
{
	if constexpr (sizeof (Sample) == 4)
	{
		uint32_t b;
		std::memcpy (&b, &s, 4);
		addLittleEndian (h, b);
	}
	else
	{
		uint64_t b;
		std::memcpy (&b, &s, 8);
		addLittleEndian (h, b);
	}
}

struct Digests
{
	std::string output;
	std::string meters;
};

class GoldenRenderTest : public BundleTest
{
protected:
	template <typename Sample>
	Digests render (const Render& r)
	{
		auto p = makeInstance ();
		EXPECT_TRUE (p->setup (r.rate, 512, r.sampleSize, r.channels));
		EXPECT_TRUE (p->activate (true));
		const std::vector<float> left = input (1), right = input (2);
		Buffers<Sample> in (r.channels, r.block), out (r.channels, r.block);
		Sha256 output, meters;
		// Whole channels one after the other, so that the digest does not depend on the block size.
		std::vector<std::vector<Sample>> rendered (static_cast<size_t> (r.channels));
		host::ParameterChanges changes, outChanges;
		for (int start = 0; start + r.block <= kRenderLength; start += r.block)
		{
			changes.clear ();
			outChanges.clear ();
			if (start == 0)
				for (const auto& [id, value] : r.parameters)
					changes.add (id, value);
			if (r.bypassMidway && start <= 54000 && 54000 < start + r.block)
				changes.add (kTagBypass, 1.0);
			if (r.bypassMidway && start <= 57000 && 57000 < start + r.block)
				changes.add (kTagBypass, 0.0);
			for (int i = 0; i < r.block; ++i)
			{
				in[0][static_cast<size_t> (i)] = static_cast<Sample> (left[static_cast<size_t> (start + i)]);
				if (r.channels > 1)
					in[1][static_cast<size_t> (i)] = static_cast<Sample> (right[static_cast<size_t> (start + i)]);
			}
			EXPECT_EQ (runBlock (*p, in, out, &changes, &outChanges), kResultOk);
			for (size_t c = 0; c < rendered.size (); ++c)
				rendered[c].insert (rendered[c].end (), out[c].begin (), out[c].end ());
			for (ParamID meter : {kTagVuPPMIn, kTagVuPPMOut, kTagGROut})
			{
				ParamValue v = 0;
				const bool sent = outChanges.lastValue (meter, v);
				addLittleEndian (meters, static_cast<uint8_t> (sent));
				addSample (meters, sent ? v : 0.0);
			}
		}
		for (const auto& channel : rendered)
			for (Sample s : channel)
				addSample (output, s);
		return {output.hex (), meters.hex ()};
	}
};

std::map<std::string, Digests> readDigests (const char* path)
{
	std::map<std::string, Digests> digests;
	std::ifstream file (path);
	std::string line;
	while (std::getline (file, line))
	{
		if (line.empty () || line[0] == '#')
			continue;
		std::istringstream fields (line);
		std::string name;
		Digests d;
		fields >> name >> d.output >> d.meters;
		digests[name] = d;
	}
	return digests;
}

TEST (Sha256, KnownDigests)
{
	struct Case
	{
		std::string text;
		const char* digest;
	} cases[] = {
	    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
	    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
	    // 56 bytes: the padding needs a second block.
	    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
	     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
	};
	for (const Case& c : cases)
	{
		Sha256 h;
		h.add (c.text.data (), c.text.size ());
		EXPECT_EQ (h.hex (), c.digest) << c.text;
	}
}

TEST_F (GoldenRenderTest, EveryRenderMatchesItsDigests)
{
	const std::map<std::string, Digests> expected = readDigests (K39_GOLDEN_FILE);
	const bool update = std::getenv ("K39_GOLDEN_UPDATE") != nullptr;
	std::ostringstream file;
	file << "# Golden renders: name, SHA-256 of the output samples, SHA-256 of the meter values.\n"
	        "# Written by K39_GOLDEN_UPDATE=1 build/tests/golden/k39_golden_tests; see golden_render_test.cpp.\n";
	for (const Render& r : renders ())
	{
		const Digests got = r.sampleSize == kSample64 ? render<double> (r) : render<float> (r);
		file << r.name << ' ' << got.output << ' ' << got.meters << '\n';
		if (update)
			continue;
		const auto at = expected.find (r.name);
		ASSERT_NE (at, expected.end ()) << "no digests for " << r.name;
		EXPECT_EQ (got.output, at->second.output) << r.name << ": output";
		EXPECT_EQ (got.meters, at->second.meters) << r.name << ": meters";
	}
	if (update)
	{
		std::ofstream (K39_GOLDEN_FILE) << file.str ();
		std::printf ("wrote %s\n", K39_GOLDEN_FILE);
	}
	else
		EXPECT_EQ (expected.size (), renders ().size ()) << "renders.sha256 names renders this test does not make";
}

}  // namespace
}  // namespace k39::test
