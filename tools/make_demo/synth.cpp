#include "tools/make_demo/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace k39::demo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;
constexpr double kBpm = 120.0;
constexpr int kStepsPerBar = 16;
const int kStep = static_cast<int> (kRate * 60.0 / kBpm / 4.0);  // one sixteenth note

// A small fixed-seed generator, so that the noise is the same on every machine.
class Noise
{
public:
	explicit Noise (std::uint32_t seed)
	    : state_ (seed ? seed : 1u)
	{}
	double next ()  // uniform in [-1, 1)
	{
		state_ ^= state_ << 13;
		state_ ^= state_ >> 17;
		state_ ^= state_ << 5;
		return static_cast<double> (state_) / 2147483648.0 - 1.0;
	}

private:
	std::uint32_t state_;
};

double midiToHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

// Equal-power pan: -1 left, 0 centre, 1 right.
void addPanned (Stereo& out, size_t index, double sample, double pan)
{
	if (index >= out.left.size ())
		return;
	const double angle = (pan + 1.0) * kPi / 4.0;
	out.left[index] += static_cast<float> (sample * std::cos (angle));
	out.right[index] += static_cast<float> (sample * std::sin (angle));
}

// Band-limited sawtooth by the polynomial step correction at each wrap.
class Saw
{
public:
	explicit Saw (double hz, double phase = 0.0)
	    : increment_ (hz / kRate)
	    , phase_ (phase)
	{}
	double next ()
	{
		double value = 2.0 * phase_ - 1.0;
		value -= blep (phase_);
		phase_ += increment_;
		if (phase_ >= 1.0)
			phase_ -= 1.0;
		return value;
	}

private:
	double blep (double t) const
	{
		const double dt = increment_;
		if (t < dt)
		{
			t /= dt;
			return t + t - t * t - 1.0;
		}
		if (t > 1.0 - dt)
		{
			t = (t - 1.0) / dt;
			return t * t + t + t + 1.0;
		}
		return 0.0;
	}
	double increment_;
	double phase_;
};

// One-pole low-pass whose cutoff may change per sample.
class OnePole
{
public:
	double process (double x, double cutoffHz)
	{
		const double a = 1.0 - std::exp (-2.0 * kPi * cutoffHz / kRate);
		y_ += a * (x - y_);
		return y_;
	}

private:
	double y_ = 0.0;
};

// First-order high-pass.
class HighPass
{
public:
	explicit HighPass (double cutoffHz)
	    : a_ (1.0 / (1.0 + 2.0 * kPi * cutoffHz / kRate))
	{}
	double process (double x)
	{
		y_ = a_ * (y_ + x - x1_);
		x1_ = x;
		return y_;
	}

private:
	double a_;
	double x1_ = 0.0;
	double y_ = 0.0;
};

void kick (Stereo& out, size_t start, double velocity, Noise& noise)
{
	const int length = static_cast<int> (0.6 * kRate);
	double phase = 0.0;
	for (int i = 0; i < length; ++i)
	{
		const double t = i / kRate;
		phase += 2.0 * kPi * (45.0 + 110.0 * std::exp (-t / 0.035)) / kRate;
		const double body = std::sin (phase) * std::exp (-t / 0.28);
		const double click = noise.next () * std::exp (-t / 0.003) * 0.3;
		addPanned (out, start + static_cast<size_t> (i), velocity * std::tanh (1.5 * (body + click)), 0.0);
	}
}

void snare (Stereo& out, size_t start, double velocity, Noise& noise)
{
	const int length = static_cast<int> (0.4 * kRate);
	HighPass hp (1200.0);
	for (int i = 0; i < length; ++i)
	{
		const double t = i / kRate;
		const double tone = std::sin (2.0 * kPi * 185.0 * t) * std::exp (-t / 0.06) * 0.5;
		const double rattle = hp.process (noise.next ()) * std::exp (-t / 0.14) * 0.8;
		addPanned (out, start + static_cast<size_t> (i), velocity * (tone + rattle), -0.1);
	}
}

void hat (Stereo& out, size_t start, double velocity, bool open, Noise& noise)
{
	const double decay = open ? 0.18 : 0.035;
	const int length = static_cast<int> (decay * 6.0 * kRate);
	HighPass hp1 (7000.0);
	HighPass hp2 (7000.0);
	for (int i = 0; i < length; ++i)
	{
		const double t = i / kRate;
		const double s = hp2.process (hp1.process (noise.next ())) * std::exp (-t / decay);
		addPanned (out, start + static_cast<size_t> (i), velocity * s, 0.3);
	}
}

void bass (Stereo& out, size_t start, int note, int steps, double velocity)
{
	const double hz = midiToHz (note);
	const int held = steps * kStep - static_cast<int> (0.01 * kRate);
	const int release = static_cast<int> (0.03 * kRate);
	Saw saw (hz);
	OnePole lp1;
	OnePole lp2;
	double subPhase = 0.0;
	for (int i = 0; i < held + release; ++i)
	{
		const double t = i / kRate;
		const double attack = std::min (1.0, t / 0.004);
		const double level = 0.6 + 0.4 * std::exp (-t / 0.15);
		const double tail = i < held ? 1.0 : 1.0 - static_cast<double> (i - held) / release;
		const double cutoff = 250.0 + 1800.0 * std::exp (-t / 0.07);
		subPhase += 2.0 * kPi * hz / kRate;
		const double raw = saw.next () + 0.8 * std::sin (subPhase);
		const double s = lp2.process (lp1.process (raw, cutoff), cutoff * 1.5);
		addPanned (out, start + static_cast<size_t> (i), velocity * attack * level * tail * s, 0.0);
	}
}

void padChord (Stereo& out, size_t start, const int (&notes)[3], int length, double velocity)
{
	const int release = static_cast<int> (0.4 * kRate);
	for (int n = 0; n < 3; ++n)
	{
		const double hz = midiToHz (notes[n]);
		// Two voices detuned by 7 cents, one leaning to each side.
		Saw left (hz * std::pow (2.0, -7.0 / 1200.0), 0.13 * n);
		Saw right (hz * std::pow (2.0, 7.0 / 1200.0), 0.57 + 0.13 * n);
		OnePole lpL1, lpL2, lpR1, lpR2;
		for (int i = 0; i < length + release; ++i)
		{
			const double t = i / kRate;
			const double attack = std::min (1.0, t / 0.25);
			const double tail = i < length ? 1.0 : 1.0 - static_cast<double> (i - length) / release;
			const double cutoff = 1400.0 + 600.0 * std::sin (2.0 * kPi * 0.5 * t);
			const double env = velocity * attack * tail;
			const double l = lpL2.process (lpL1.process (left.next (), cutoff), cutoff);
			const double r = lpR2.process (lpR1.process (right.next (), cutoff), cutoff);
			addPanned (out, start + static_cast<size_t> (i), env * l, -0.7);
			addPanned (out, start + static_cast<size_t> (i), env * r, 0.7);
		}
	}
}

}  // namespace

Stereo synthesise (double seconds)
{
	const auto frames = static_cast<size_t> (std::max (0.0, std::round (seconds * kRate)));
	Stereo out;
	out.left.assign (frames, 0.0f);
	out.right.assign (frames, 0.0f);

	// Am, F, C, G; the bass plays each chord's root.
	static const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
	static const int roots[4] = {33, 29, 36, 31};
	// Bass rhythm within a bar: start step, length in steps, octave up.
	struct BassNote
	{
		int step, steps;
		bool octave;
	};
	static const BassNote bassLine[] = {{0, 3, false},  {3, 3, false}, {6, 2, true},  {8, 2, false},
	                                    {10, 2, false}, {12, 2, true}, {14, 2, false}};

	Noise noise (0x4b333921u);
	const size_t barLength = static_cast<size_t> (kStepsPerBar * kStep);
	for (size_t bar = 0; bar * barLength < frames; ++bar)
	{
		const size_t barStart = bar * barLength;
		const int chord = static_cast<int> (bar % 4);
		padChord (out, barStart, chords[chord], static_cast<int> (barLength), 0.11);
		for (const auto& b : bassLine)
			bass (out, barStart + static_cast<size_t> (b.step * kStep), roots[chord] + (b.octave ? 12 : 0), b.steps,
			      0.45);
		for (int step = 0; step < kStepsPerBar; ++step)
		{
			const size_t at = barStart + static_cast<size_t> (step * kStep);
			if (step == 0 || step == 8 || step == 11)
				kick (out, at, step == 11 ? 0.7 : 0.95, noise);
			if (step == 4 || step == 12)
				snare (out, at, 0.7, noise);
			if (step == 15 && bar % 2 == 1)
				snare (out, at, 0.25, noise);  // a ghost note before the next bar
			const bool open = step == 14;
			hat (out, at, step % 2 == 0 ? 0.3 : 0.14, open, noise);
		}
	}

	// A short fade at the end, so that the cut is no click; then the peak to its target.
	const size_t fade = std::min (frames, static_cast<size_t> (0.02 * kRate));
	for (size_t i = 0; i < fade; ++i)
	{
		const float g = static_cast<float> (i) / static_cast<float> (fade);
		out.left[frames - 1 - i] *= g;
		out.right[frames - 1 - i] *= g;
	}
	float peak = 0.0f;
	for (size_t i = 0; i < frames; ++i)
		peak = std::max ({peak, std::fabs (out.left[i]), std::fabs (out.right[i])});
	if (peak > 0.0f)
	{
		const auto gain = static_cast<float> (std::pow (10.0, kPeakDbfs / 20.0) / peak);
		for (size_t i = 0; i < frames; ++i)
		{
			out.left[i] *= gain;
			out.right[i] *= gain;
		}
	}
	return out;
}

}  // namespace k39::demo
