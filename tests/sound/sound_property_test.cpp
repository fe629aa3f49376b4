// What the bits cannot say: properties of the sound through the whole processor, as a host runs
// it. The tolerances come from measurements of the built path, written next to each check.
#include "integration/audio.h"
#include "integration/bundle.h"

#include "shared/parameters.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The start-up mute (47,999 samples) and then the fade-in, whose gain is within 1e-6 of 1 after
// about 70,000 more samples.
constexpr int kSettled = 120320;  // 235 blocks of 512

class SoundPropertyTest : public BundleTest
{
protected:
	std::unique_ptr<host::PluginInstance> running (double rate, std::vector<std::pair<ParamID, double>> parameters)
	{
		auto p = makeInstance ();
		EXPECT_TRUE (p->setup (rate, 512, kSample32, 2));
		EXPECT_TRUE (p->activate (true));
		pending = std::move (parameters);
		return p;
	}

	// Runs the mono signal x on both channels in blocks of 512; returns the left output. meter
	// receives the gain-reduction meter after every block (the processor sends it when it
	// changes; 1 means no reduction).
	std::vector<float> run (host::PluginInstance& p, const std::vector<float>& x, std::vector<double>* meter = nullptr)
	{
		std::vector<float> y;
		y.reserve (x.size ());
		Buffers<float> in (2, 512), out (2, 512);
		host::ParameterChanges changes, outChanges;
		ParamValue gainMeter = 1.0;
		for (size_t start = 0; start + 512 <= x.size (); start += 512)
		{
			changes.clear ();
			outChanges.clear ();
			for (const auto& [id, value] : pending)
				changes.add (id, value);
			pending.clear ();
			std::copy (x.begin () + static_cast<long> (start), x.begin () + static_cast<long> (start + 512),
			           in[0].begin ());
			in[1] = in[0];
			runBlock (p, in, out, &changes, &outChanges);
			y.insert (y.end (), out[0].begin (), out[0].end ());
			outChanges.lastValue (kTagGROut, gainMeter);
			if (meter)
				meter->push_back (gainMeter);
		}
		return y;
	}

	std::vector<std::pair<ParamID, double>> pending;
};

std::vector<float> sine (double frequency, double rate, double amplitude, size_t n)
{
	std::vector<float> x (n);
	for (size_t i = 0; i < n; ++i)
		x[i] = static_cast<float> (amplitude * std::sin (2.0 * kPi * frequency * static_cast<double> (i) / rate));
	return x;
}

// Magnitude spectrum of a Hann-windowed stretch (length a power of two).
std::vector<double> spectrum (const float* x, size_t n)
{
	std::vector<std::complex<double>> a (n);
	for (size_t i = 0; i < n; ++i)
		a[i] = x[i] * (0.5 - 0.5 * std::cos (2.0 * kPi * static_cast<double> (i) / static_cast<double> (n)));
	for (size_t i = 1, j = 0; i < n; ++i)
	{
		size_t bit = n >> 1;
		for (; j & bit; bit >>= 1)
			j ^= bit;
		j ^= bit;
		if (i < j)
			std::swap (a[i], a[j]);
	}
	for (size_t len = 2; len <= n; len <<= 1)
	{
		const std::complex<double> w = std::polar (1.0, -2.0 * kPi / static_cast<double> (len));
		for (size_t i = 0; i < n; i += len)
		{
			std::complex<double> wk = 1.0;
			for (size_t k = 0; k < len / 2; ++k, wk *= w)
			{
				const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
				a[i + k] = u + v;
				a[i + k + len / 2] = u - v;
			}
		}
	}
	std::vector<double> m (n / 2);
	for (size_t k = 0; k < n / 2; ++k)
		m[k] = std::abs (a[k]);
	return m;
}

double rms (const std::vector<float>& y, size_t from, size_t to)
{
	double sum = 0;
	for (size_t i = from; i < to; ++i)
		sum += static_cast<double> (y[i]) * y[i];
	return std::sqrt (sum / static_cast<double> (to - from));
}

TEST_F (SoundPropertyTest, AliasingOfAFifteenKilohertzSineStaysFiftyDecibelsDown)
{
	// Every harmonic of 15 kHz lies above the Nyquist frequency of 44.1 kHz, so anything else
	// below 20 kHz (away from the window's skirt around the fundamental, +-27 Hz) is aliasing or
	// noise. Measured at -6 dBFS input: the largest such component is the third harmonic's
	// alias at 900 Hz, -59.0 dB; the skirt itself reaches -54 dB 13 Hz from the fundamental.
	constexpr double kRate = 44100;
	constexpr size_t kLength = 16384;
	auto p = running (kRate, {});
	const std::vector<float> y = run (*p, sine (15000.0, kRate, 0.5, kSettled + kLength));
	const std::vector<double> m = spectrum (y.data () + kSettled, kLength);
	const auto bin = [&] (double f) { return static_cast<size_t> (std::lround (f * kLength / kRate)); };
	const size_t fundamental = bin (15000.0);
	double peak = 0;
	for (size_t k = fundamental - 2; k <= fundamental + 2; ++k)
		peak = std::max (peak, m[k]);
	double worst = 0;
	size_t worstBin = 0;
	for (size_t k = bin (20.0); k <= bin (20000.0); ++k)
		if ((k + 10 < fundamental || k > fundamental + 10) && m[k] > worst)
		{
			worst = m[k];
			worstBin = k;
		}
	const double decibels = 20.0 * std::log10 (worst / peak);
	EXPECT_LT (decibels, -50.0) << "at " << worstBin * kRate / kLength << " Hz";
}

TEST_F (SoundPropertyTest, StaticCurveOfEveryRatioRow)
{
	// Steady 1 kHz sines rising from -40 to 0 dBFS in 4 dB steps of half a second each; the
	// output level over the second half of each step and the gain-reduction meter at its end.
	// Measured: the output level rises at every step of every row (by 0.75 dB at least, from
	// -4 to 0 dBFS on row 5); row 0 shows no reduction at all; the other rows start reducing at
	// -12 dBFS (0.0004 to 0.018 dB, and 0.45 to 1.6 dB at -8 dBFS) and reach 6.0 to 7.4 dB at
	// 0 dBFS, more at every step.
	constexpr double kRate = 44100;
	constexpr size_t kStep = 22016;  // 43 blocks
	// Below the threshold the gain law's cosine at pi still leaves about 1e-6 dB.
	constexpr double kSetsIn = 0.001 / 20.0;
	for (int row = 0; row < 16; ++row)
	{
		SCOPED_TRACE (row);
		auto p = running (kRate, {{kTagRatio, row * 0.01}});
		std::vector<float> x (kSettled, 0.0f);
		for (int db = -40; db <= 0; db += 4)
		{
			const std::vector<float> s = sine (1000.0, kRate, std::pow (10.0, db / 20.0), kStep);
			x.insert (x.end (), s.begin (), s.end ());
		}
		std::vector<double> meter;
		const std::vector<float> y = run (*p, x, &meter);
		double previousLevel = 0, previousReduction = 0;
		bool reducing = false;
		for (size_t step = 0; step * kStep + kSettled + kStep <= y.size (); ++step)
		{
			const size_t begin = kSettled + step * kStep;
			const double level = rms (y, begin + kStep / 2, begin + kStep);
			// The meter shows 1 - reduction / 20 dB; the last block of the step is settled.
			const size_t lastBlock = (begin + kStep) / 512 - 1;
			const double reduction = 1.0 - meter.at (lastBlock);
			EXPECT_GT (level, previousLevel) << "step " << step;
			if (row == 0)
			{
				EXPECT_EQ (reduction, 0.0) << "step " << step;
			}
			else if (reducing)
			{
				EXPECT_GT (reduction, previousReduction) << "step " << step;
			}
			reducing = reducing || reduction > kSetsIn;
			previousLevel = level;
			previousReduction = reduction;
		}
		if (row != 0)
		{
			EXPECT_TRUE (reducing) << "no gain reduction up to 0 dBFS";
		}
	}
}

TEST_F (SoundPropertyTest, AnImpulseComesOutThreeSamplesLate)
{
	// The largest output sample follows the impulse by exactly the reported latency, through the
	// stages (Mix 1) and through the dry share alone (Mix 0). Measured for an impulse of 0.5:
	// 0.177 three samples late against 0.141 two samples late (Mix 1), 0.199 against 0.114
	// (Mix 0); nothing later comes close.
	for (double mix : {1.0, 0.0})
	{
		SCOPED_TRACE (mix);
		auto p = running (48000, {{kTagMix, mix}});
		constexpr size_t kAt = kSettled + 1000;
		std::vector<float> x (kSettled + 4096, 0.0f);
		x[kAt] = 0.5f;
		const std::vector<float> y = run (*p, x);
		size_t loudest = kAt;
		for (size_t i = kAt - 100; i < kAt + 1000; ++i)
			if (std::fabs (y[i]) > std::fabs (y[loudest]))
				loudest = i;
		EXPECT_EQ (loudest, kAt + 3);
	}
}

}  // namespace
}  // namespace k39::test
