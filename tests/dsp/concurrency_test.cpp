// Coefficient sets replaced from other threads while the audio thread runs blocks.
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace k39::test {
namespace {

// A set whose unused elements carry a tag, so a torn set shows as mismatching tags.
dsp::FilterCoefficients taggedSet (uint32_t tag)
{
	dsp::FilterCoefficients c = (tag & 1) ? committedCoefficients () : dsp::FilterCoefficients{};
	c.a[0] = c.a[9] = tag;
	for (int k = 5; k < 10; ++k)
		c.b[k] = tag;
	return c;
}

bool whole (const dsp::FilterCoefficients& c)
{
	const double tag = c.a[0];
	if (c.a[9] != tag)
		return false;
	for (int k = 5; k < 10; ++k)
		if (c.b[k] != tag)
			return false;
	const dsp::FilterCoefficients expected = taggedSet (static_cast<uint32_t> (tag));
	for (int k = 0; k < 5; ++k)
		if (c.b[k] != expected.b[k] || c.a[k + 1] != expected.a[k + 1] || c.a[k + 4] != expected.a[k + 4])
			return false;
	return true;
}

TEST (CoefficientHandOver, SetsArriveWholeBetweenBlocks)
{
	auto state = makeState ();
	state->setCoefficients (taggedSet (1));
	std::atomic<bool> stop{false};
	std::vector<std::thread> writers;
	for (uint32_t w = 0; w < 3; ++w)
		writers.emplace_back ([&, w] {
			for (uint32_t i = 0; !stop.load (); ++i)
				state->setCoefficients (taggedSet (2 + (i * 3 + w) % 1000));
		});

	Signal in = Signal::noise (64, 0.5f), out (64);
	int changes = 0;
	double lastTag = -1.0;
	for (int block = 0; block < 20000; ++block)
	{
		run (*state, in, out, 2, 64);
		const dsp::FilterCoefficients& active = state->activeCoefficients ();
		ASSERT_TRUE (whole (active)) << "block " << block;
		if (active.a[0] != lastTag)
			++changes;
		lastTag = active.a[0];
	}
	stop = true;
	for (std::thread& t : writers)
		t.join ();
	EXPECT_GT (changes, 10);

	// The last published set is the one that arrives.
	state->setCoefficients (taggedSet (5000));
	run (*state, in, out, 2, 64);
	EXPECT_EQ (state->activeCoefficients ().a[0], 5000.0);
}

}  // namespace
}  // namespace k39::test
