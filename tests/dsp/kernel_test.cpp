// The whole sound path through processKernel32/64.
#include "reference_path.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace k39::test {
namespace {

using dsp::BlockParameters;
using dsp::DspState;
using dsp::KernelResult;

// Comparing bit patterns is stricter than comparing floats: 0.0f and -0.0f count as different, and
// two NaNs with the same payload count as equal. Copying through memcpy avoids the undefined
// behaviour of reading a float through an integer pointer.
uint32_t bits (float v)
{
	uint32_t b;
	std::memcpy (&b, &v, sizeof b);
	return b;
}

// Compares two signals bit for bit over the first `channels` channels.
::testing::AssertionResult sameBits (const Signal& a, const Signal& b, int channels = 2)
{
	// The loop runs over the length of a, so b must be at least as long. The first difference ends
	// the comparison, and its index and values go into the failure message. With one channel the
	// right vectors are never looked at.
	for (size_t i = 0; i < a.size (); ++i)
	{
		if (bits (a.left[i]) != bits (b.left[i]))
			return ::testing::AssertionFailure ()
			       << "left differs at " << i << ": " << a.left[i] << " vs " << b.left[i];
		if (channels > 1 && bits (a.right[i]) != bits (b.right[i]))
			return ::testing::AssertionFailure ()
			       << "right differs at " << i << ": " << a.right[i] << " vs " << b.right[i];
	}
	return ::testing::AssertionSuccess ();
}

// The EXPECT checks record a mismatch without ending the test, so a caller that loops over blocks
// carries on and reports later blocks too.
void expectSameResult (const KernelResult& a, const KernelResult& b)
{
	EXPECT_EQ (bits (a.inputLevel), bits (b.inputLevel));
	EXPECT_EQ (bits (a.outputLevel), bits (b.outputLevel));
	EXPECT_EQ (bits (a.gainReduction), bits (b.gainReduction));
}

TEST (Kernel, StartsSilentThenFadesIn)
{
	auto first = makeState ();
	const Signal in = Signal::noise (60000, 0.5f);
	Signal out (in.size ());
	run (*first, in, out, 2, 512);
	for (int32_t i = 0; i < kMutedSamples; ++i)
	{
		ASSERT_EQ (out.left[i], 0.0f) << i;
		ASSERT_EQ (out.right[i], 0.0f) << i;
	}
	// Together with the loop above this pins the length of the mute from both sides: the last
	// muted sample is exactly zero and the very next one is not.
	EXPECT_NE (out.left[kMutedSamples], 0.0f);
	// The fade gain follows 1 - 0.99995^k over the k steps since the mute ended.
	const int k = 4 * 60000 - 192000 + 1;
	// The count takes four fade steps per sample: 4 * 60000 - 192000 + 1 = 48001 steps, which puts
	// the expected gain at about 1 - e^-2.4 = 0.909. Changing the signal length means changing k
	// with it.
	EXPECT_NEAR (first->startupFade ().gain (), 1.0 - std::pow (0.99995, k), 1e-4);
	// A fade, not a jump: the first samples after the mute are far below the later level.
	float early = 0.0f, late = 0.0f;
	for (int32_t i = kMutedSamples; i < kMutedSamples + 100; ++i)
		early = std::max (early, std::fabs (out.left[i]));
	for (int32_t i = 58000; i < 60000; ++i)
		late = std::max (late, std::fabs (out.left[i]));
	EXPECT_LT (early, 0.01f * late);

	// A second instance, made after the first has run, starts its own mute.
	auto second = makeState ();
	Signal out2 (in.size ());
	// One channel and blocks of 4096 here, against two channels and blocks of 512 above: the mute
	// has to last the same number of samples in both set-ups.
	run (*second, in, out2, 1, 4096);
	for (int32_t i = 0; i < kMutedSamples; ++i)
		ASSERT_EQ (out2.left[i], 0.0f) << i;
	EXPECT_NE (out2.left[kMutedSamples], 0.0f);
}

// One scenario for the bit-for-bit comparison. The instances below fill it by position, so a new
// or moved field changes the meaning of every list there; only trailing fields with a default may
// be left out.
struct ReferenceCase
{
	// Also becomes the test's name once its punctuation is replaced, so two scenarios must still
	// differ after that replacement.
	const char* what;
	int32_t channels;
	BlockParameters params;
	float amplitude;
	float sampleRate;
	bool varyParameters;          // new random parameters for every block
	bool fadesToSilence = false;  // decays to long silence, then comes back
};

class KernelMatchesReference : public ::testing::TestWithParam<ReferenceCase>
{};

// Feeds the same blocks and the same parameter changes to the kernel and to ReferencePath. Both
// carry their state from block to block, so a call made on one side must be made on the other at
// the same point. Meters are compared after each block, samples once at the end.
TEST_P (KernelMatchesReference, BitForBit)
{
	const ReferenceCase& c = GetParam ();
	auto state = makeState (c.params);
	// Both sides read the same curve tables, so a difference between them points at the processing
	// and not at the table data.
	ReferencePath reference (state->curveTables ());
	reference.setCoefficients (committedCoefficients ());
	reference.setParameters (c.params);
	// The 44.1 kHz scenarios skip the update and so run on the state just as makeState builds it.
	if (c.sampleRate != 44100.0f)
	{
		state->updateSampleRate (c.sampleRate);
		reference.updateSampleRate (c.sampleRate);
	}

	// Long enough for the start-up fade to settle (after about 84,500 samples), so that the
	// blocks after it run the loops that leave the fade's update out.
	const size_t total = 130000;
	Signal in = Signal::noise (total, c.amplitude, 7);
	if (c.fadesToSilence)
	{
		// States decay into the subnormal range here; the output must not notice.
		for (size_t i = 50000; i < 85000; ++i)
		{
			// The decay reaches about 3e-31 after its 10000 samples (0.993^10000). From sample
			// 60000 to 84999 the input is exactly zero, and from 85000 the noise is back at full
			// level.
			const float gain = i < 60000 ? std::pow (0.993f, static_cast<float> (i - 50000)) : 0.0f;
			in.left[i] *= gain;
			in.right[i] *= gain;
		}
	}
	Signal out (total), expected (total);
	std::mt19937 gen (3);
	std::uniform_real_distribution<float> unit (0.0f, 1.0f);
	size_t start = 0;
	while (start < total)
	{
		// Block lengths run from 1 to 3000, with the last one cut to what remains. The generator
		// has a fixed seed, so each run of a scenario repeats the same lengths.
		const size_t n = std::min<size_t> (total - start, 1 + gen () % 3000);
		if (c.varyParameters)
		{
			// The elements of a braced list are evaluated from left to right, so the draws land in
			// the same fields with every compiler. Arguments in parentheses would not give that
			// guarantee.
			BlockParameters p{unit (gen),
			                  unit (gen),
			                  unit (gen),
			                  unit (gen),
			                  static_cast<int> (unit (gen) * 20.0f),  // rows 16 to 19 fall back on row 0
			                  unit (gen),
			                  unit (gen)};
			state->setParameters (p);
			reference.setParameters (p);
		}
		const float* inputs[2] = {in.left.data () + start, in.right.data () + start};
		float* outputs[2] = {out.left.data () + start, out.right.data () + start};
		float* expectedOutputs[2] = {expected.left.data () + start, expected.right.data () + start};
		const KernelResult got = dsp::processKernel32 (*state, inputs, outputs, c.channels, static_cast<int32_t> (n));
		const KernelResult want = reference.process (inputs, expectedOutputs, c.channels, static_cast<int32_t> (n));
		expectSameResult (got, want);
		start += n;
	}
	EXPECT_TRUE (sameBits (out, expected, c.channels));
	// Guards the choice of total: if the fade had not settled by the end, the loops without the
	// fade update would have gone untested while the comparison still passed.
	EXPECT_TRUE (state->startupFade ().settled ());
	double energy = 0.0;
	for (size_t i = total - 20000; i < total; ++i)
		energy += std::fabs (out.left[i]);
	EXPECT_GT (energy, 0.0) << "the comparison should cover audible output";
}

// Empty braces keep the default BlockParameters. In the written-out lists the fifth value is the
// ratio row. Where varyParameters is true, the parameters given here are replaced before the first
// block is processed.
INSTANTIATE_TEST_SUITE_P (
    Scenarios, KernelMatchesReference,
    ::testing::Values (
        ReferenceCase{"defaults", 2, {}, 0.3f, 44100.0f, false}, ReferenceCase{"mono", 1, {}, 0.3f, 44100.0f, false},
        ReferenceCase{
            "hot, headroom 0, deepest row", 2, {0.9f, 0.5f, 1.0f, 1.0f, 8, 0.0f, 1.0f}, 1.0f, 44100.0f, false},
        ReferenceCase{"dry only", 2, {0.5f, 1.0f, 0.0f, 0.0f, 15, 1.0f, 0.0f}, 0.5f, 44100.0f, false},
        ReferenceCase{"96 kHz, half mix", 2, {0.7f, 0.0f, 0.3f, 0.6f, 3, 0.5f, 0.5f}, 0.8f, 96000.0f, false},
        ReferenceCase{"parameters change every block", 2, {}, 0.7f, 48000.0f, true},
        ReferenceCase{
            "decay to silence and back", 2, {0.5f, 0.5f, 1.0f, 1.0f, 4, 1.0f, 1.0f}, 0.7f, 44100.0f, false, true},
        ReferenceCase{
            "mono decay to silence, dry", 1, {0.5f, 0.5f, 1.0f, 1.0f, 4, 0.5f, 0.0f}, 0.7f, 44100.0f, false, true},
        ReferenceCase{"mono, parameters change every block", 1, {}, 0.7f, 44100.0f, true}),
    [] (const ::testing::TestParamInfo<ReferenceCase>& info) {
	    // GoogleTest accepts only letters, digits and underscores here, so "96 kHz, half mix"
	    // becomes "96_kHz__half_mix".
	    std::string name;
	    // The cast matters because isalnum is undefined for negative values, which a plain char
	    // may hold.
	    for (const char* p = info.param.what; *p; ++p)
		    name += std::isalnum (static_cast<unsigned char> (*p)) ? *p : '_';
	    return name;
    });

TEST (Kernel, OutputDoesNotDependOnHowTheSignalIsSplit)
{
	const Signal in = Signal::noise (70000, 0.6f, 11);
	for (int32_t channels : {1, 2})
	{
		auto whole = makeState ();
		auto split = makeState ();
		Signal a (in.size ()), b (in.size ());
		run (*whole, in, a, channels, 70000);
		std::mt19937 gen (5);
		size_t start = 0;
		int blocks = 0;
		while (start < in.size ())
		{
			// Mixes empty, single-sample and long blocks with lengths just around 64. The array is
			// rebuilt on each pass, so the generator advances even when its entry is not the one
			// picked.
			const int32_t pattern[] = {0, 1, 63, 64, 65, 4096, 5000, static_cast<int32_t> (gen () % 700)};
			// The block counter advances even when n is 0 and start stays put, so an empty block
			// cannot stall the loop.
			const size_t n = std::min<size_t> (in.size () - start, static_cast<size_t> (pattern[blocks++ % 8]));
			const float* inputs[2] = {in.left.data () + start, in.right.data () + start};
			float* outputs[2] = {b.left.data () + start, b.right.data () + start};
			const KernelResult r = dsp::processKernel32 (*split, inputs, outputs, channels, static_cast<int32_t> (n));
			// An empty block must report zero on all three meters. That it also leaves the state
			// alone shows in the sample comparison after the loop.
			if (n == 0)
			{
				EXPECT_EQ (r.inputLevel, 0.0f);
				EXPECT_EQ (r.outputLevel, 0.0f);
				EXPECT_EQ (r.gainReduction, 0.0f);
			}
			start += n;
		}
		EXPECT_TRUE (sameBits (a, b, channels)) << channels << " channel(s)";
	}
}

TEST (Kernel, NonFiniteInputIsProcessedAsZero)
{
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	const float inf = std::numeric_limits<float>::infinity ();
	Signal dirty = Signal::noise (60000, 0.4f, 2);
	Signal clean = dirty;
	// The right channel is hit three samples after the left, so the two channels are never bad at
	// the same sample. 50000 and 50001 put two bad values in a row.
	const size_t positions[] = {100, 48500, 50000, 50001, 55555};
	for (size_t i = 0; i < 5; ++i)
	{
		dirty.left[positions[i]] = i % 2 ? nan : inf;
		dirty.right[positions[i] + 3] = i % 2 ? -inf : nan;
		clean.left[positions[i]] = 0.0f;
		clean.right[positions[i] + 3] = 0.0f;
	}
	auto a = makeState ();
	auto b = makeState ();
	Signal outDirty (dirty.size ()), outClean (clean.size ());
	run (*a, dirty, outDirty, 2, 512);
	run (*b, clean, outClean, 2, 512);
	EXPECT_TRUE (sameBits (outDirty, outClean));
	// Equal bits alone would also accept two outputs that hold the same NaN or infinity, so
	// finiteness is checked separately.
	for (size_t i = 0; i < outDirty.size (); ++i)
		ASSERT_TRUE (std::isfinite (outDirty.left[i]) && std::isfinite (outDirty.right[i])) << i;

	// A finite double far beyond single precision must not overflow anywhere on the path either.
	auto c = makeState ();
	std::vector<double> big (60000, 0.0), result (60000, 1.0);
	// The largest float is about 3.4e38, so simply narrowing this value to single precision could
	// not give a finite number.
	big[50000] = 1e300;
	// With one channel the pointer arrays hold a single entry, so the kernel must not read a
	// second one.
	const double* inputs[1] = {big.data ()};
	double* outputs[1] = {result.data ()};
	dsp::processKernel64 (*c, inputs, outputs, 1, 60000);
	for (double v : result)
		ASSERT_TRUE (std::isfinite (v));
}

TEST (Kernel, OneChannelGivesTheRightPathAndWorksInPlace)
{
	const Signal in = Signal::noise (60000, 0.5f, 4);
	Signal same = in;
	// With the left signal on both channels, the stereo right output and the mono output come from
	// the same input and can be compared sample by sample.
	same.right = in.left;

	auto stereo = makeState ();
	Signal stereoOut (in.size ());
	run (*stereo, same, stereoOut, 2, 512);

	auto mono = makeState ();
	Signal monoOut (in.size ());
	run (*mono, same, monoOut, 1, 512);
	for (size_t i = 0; i < in.size (); ++i)
		ASSERT_EQ (bits (monoOut.left[i]), bits (stereoOut.right[i])) << i;
	// Without this difference the loop above could not tell whether mono runs the left or the
	// right path.
	EXPECT_NE (monoOut.left, stereoOut.left) << "left and right constants differ";

	// In place: every input sample is read before its output is written.
	for (int32_t channels : {1, 2})
	{
		auto separate = makeState ();
		auto inPlace = makeState ();
		Signal a (in.size ());
		run (*separate, in, a, channels, 300);
		Signal b = in;
		run (*inPlace, b, b, channels, 300);
		EXPECT_TRUE (sameBits (a, b, channels)) << channels << " channel(s)";
	}
}

TEST (Kernel, SixtyFourBitEqualsThirtyTwoBitOnSingleValues)
{
	const Signal in = Signal::noise (56000, 0.5f, 9);
	auto s32 = makeState ();
	auto s64 = makeState ();
	Signal out32 (in.size ());
	// Every float converts to double exactly, so both kernels see the same values and the outputs
	// can be compared for equality without a tolerance.
	std::vector<double> l (in.left.begin (), in.left.end ()), r (in.right.begin (), in.right.end ());
	std::vector<double> ol (in.size ()), orr (in.size ());
	// The block length of 1000 must divide the signal length, because nothing here shortens the
	// last block.
	for (size_t start = 0; start < in.size (); start += 1000)
	{
		const float* inputs[2] = {in.left.data () + start, in.right.data () + start};
		float* outputs[2] = {out32.left.data () + start, out32.right.data () + start};
		const double* inputs64[2] = {l.data () + start, r.data () + start};
		double* outputs64[2] = {ol.data () + start, orr.data () + start};
		const KernelResult a = dsp::processKernel32 (*s32, inputs, outputs, 2, 1000);
		const KernelResult b = dsp::processKernel64 (*s64, inputs64, outputs64, 2, 1000);
		expectSameResult (a, b);
	}
	for (size_t i = 0; i < in.size (); ++i)
	{
		ASSERT_EQ (ol[i], static_cast<double> (out32.left[i])) << i;
		ASSERT_EQ (orr[i], static_cast<double> (out32.right[i])) << i;
	}
}

// Processes a signal after settling and returns the last block's result.
KernelResult settledResult (const BlockParameters& p, const Signal& in, Signal& out, int32_t channels = 2)
{
	// Settling first keeps the start-up mute and fade out of the measurement. The signal then runs
	// as one block, so the returned meters cover all of it.
	auto state = makeState (p);
	settle (*state, channels);
	return run (*state, in, out, channels, static_cast<int32_t> (in.size ()));
}

TEST (Kernel, Meters)
{
	const size_t n = 20000;
	Signal loudLeft = Signal::noise (n, 0.9f, 21);
	Signal loudRight = loudLeft;
	// Both signals carry the same noise on the right; only the left differs, so any change in the
	// input meter or the reduction comes from the left channel.
	std::fill (loudRight.left.begin (), loudRight.left.end (), 0.0f);
	Signal out (n), out2 (n);

	BlockParameters deep;
	deep.ratioRow = 8;
	deep.gain = 0.8f;

	// The input meter and the detector follow the left channel only.
	const KernelResult right = settledResult (deep, loudRight, out);
	EXPECT_LT (right.inputLevel, 0.1f);
	EXPECT_NEAR (right.gainReduction, 0.0f, 1e-5f);
	const KernelResult left = settledResult (deep, loudLeft, out);
	EXPECT_GT (left.inputLevel, 0.1f);
	EXPECT_GT (left.gainReduction, 0.01f);

	// Ratio row 0 never reduces.
	BlockParameters none = deep;
	none.ratioRow = 0;
	EXPECT_EQ (settledResult (none, loudLeft, out).gainReduction, 0.0f);

	// The output meter reads before the volume.
	BlockParameters quiet = deep, loud = deep;
	quiet.volume = 0.0f;
	loud.volume = 1.0f;
	const KernelResult q = settledResult (quiet, loudLeft, out);
	const KernelResult l = settledResult (loud, loudLeft, out2);
	EXPECT_EQ (bits (q.outputLevel), bits (l.outputLevel));
	// Shows that the volume did change the samples; otherwise equal output meters would prove
	// nothing. It needs two output buffers, as out still holds the quiet run.
	EXPECT_NE (out.left, out2.left);
}

TEST (Kernel, MixZeroPassesOnlyTheDryShare)
{
	// Without the stage path, the drive (Headroom) and the compression cannot matter.
	const Signal in = Signal::noise (20000, 0.8f, 13);
	BlockParameters a, b;
	a.mix = b.mix = 0.0f;
	a.headroom = 1.0f;
	b.headroom = 0.0f;
	b.ratioRow = 15;
	Signal outA (in.size ()), outB (in.size ());
	settledResult (a, in, outA);
	settledResult (b, in, outB);
	// Vector equality compares values, so unlike sameBits it treats 0.0f and -0.0f as equal.
	EXPECT_EQ (outA.left, outB.left);
	EXPECT_EQ (outA.right, outB.right);
}

TEST (Kernel, ZeroCoefficientsLetNoSignalThrough)
{
	auto quiet = makeState ();
	auto loud = makeState ();
	quiet->setCoefficients ({});
	loud->setCoefficients ({});
	Signal silence (60000), noise = Signal::noise (60000, 1.0f, 17);
	Signal a (60000), b (60000);
	run (*quiet, silence, a, 2, 512);
	run (*loud, noise, b, 2, 512);
	// The outputs are compared with each other and not with zero, because a filter with zero
	// coefficients still returns its guard value.
	EXPECT_TRUE (sameBits (a, b));
}

TEST (Kernel, SampleRateUpdateChangesOnlyTheRateGains)
{
	auto state = makeState ();
	state->updateSampleRate (96000.0f);
	EXPECT_EQ (state->sampleRate (), 96000.0f);
	EXPECT_EQ (state->outputShaper ().integratorGain (), 44100.0f / 96000.0f);
	// Written as the reciprocal of the rounded quotient, about 2.177, because the comparison is
	// exact and 96000.0f / 44100.0f may round differently.
	EXPECT_EQ (state->outputShaper ().differentiatorGain (), 1.0f / (44100.0f / 96000.0f));
	for (float bad :
	     {0.0f, -48000.0f, std::numeric_limits<float>::quiet_NaN (), std::numeric_limits<float>::infinity ()})
	{
		// A rate that is zero, negative, NaN or infinite must leave the 96 kHz set above in place.
		state->updateSampleRate (bad);
		EXPECT_EQ (state->sampleRate (), 96000.0f) << bad;
	}

	// A rate change and its undoing between two blocks leave no trace: nothing was cleared.
	const Signal in = Signal::noise (60000, 0.5f, 19);
	auto changed = makeState ();
	auto untouched = makeState ();
	Signal a (in.size ()), b (in.size ());
	// 50000 is not a multiple of 512, so the changed run has a short block of 336 samples at the
	// join and its later blocks start elsewhere than the untouched run's. The comparison therefore
	// relies on the output not depending on the split.
	const size_t half = 50000;
	Signal first (half), rest (in.size () - half);
	std::copy_n (in.left.begin (), half, first.left.begin ());
	std::copy_n (in.right.begin (), half, first.right.begin ());
	std::copy (in.left.begin () + half, in.left.end (), rest.left.begin ());
	std::copy (in.right.begin () + half, in.right.end (), rest.right.begin ());
	Signal outFirst (half), outRest (rest.size ());
	run (*changed, first, outFirst, 2, 512);
	changed->updateSampleRate (48000.0f);
	changed->updateSampleRate (44100.0f);
	run (*changed, rest, outRest, 2, 512);
	run (*untouched, in, b, 2, 512);
	for (size_t i = 0; i < rest.size (); ++i)
		ASSERT_EQ (bits (outRest.left[i]), bits (b.left[half + i])) << i;
}

}  // namespace
}  // namespace k39::test
