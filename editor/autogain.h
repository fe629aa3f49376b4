// Autogain: while the Autogain parameter is on, the editor measures the processor's input and
// output level meters on its idle timer and glides Volume to the setting that makes the output as
// loud as the input; a raise of Gain lowers Volume at once by as much. This class holds that
// measurement and glide and knows nothing of windows or controllers: the editor feeds it the
// control changes, the meter values and the timer ticks, and sends the Volume edits it returns.
#pragma once

#include <cstdint>
#include <optional>

namespace k39 {

class Autogain
{
public:
	// Normalised Volume change per decibel: Volume spans -24 dB to +24 dB over [0, 1].
	static constexpr float kScale = 1.f / 48.f;
	// Measurements per run; a run starts with a request and stops measuring after these.
	static constexpr int32_t kMeasurementsPerRun = 5;

	// What a tick sees: the two meters and Volume, as the controller holds them.
	struct Readings
	{
		float meterIn;
		float meterOut;
		float volume;
	};

	// Where the measurement and the glide stand, for inspection.
	struct State
	{
		bool measuring;
		bool ramping;
		bool request;
		int32_t index;
		int32_t direction;
		double step;
		double target;
		double current;
		float peakIn;
		float peakOut;
		int32_t elapsed;
	};

	// A change of a sound-shaping control (or a preset applied) asks for a new run at the next tick.
	void request () { requested = true; }

	// Gain moved from oldGain to newGain with Volume at volume: asks for a new run and, for a raise,
	// returns the Volume lowered by as much (limited to [0, 1]). A cut waits for the measurement.
	std::optional<double> gainChanged (float oldGain, float newGain, float volume);

	// One idle-timer tick: starts a requested run, collects the meter peaks, completes a
	// measurement every sixth tick with a signal, and takes one step of the glide. Returns the
	// Volume edit of this tick, if any.
	std::optional<double> tick (const Readings& readings);

	State state () const;

	// The Volume a measurement aims at for the two peaks: the setting that makes the output (taken
	// before Volume) as loud as the input, limited to [0, 1].
	static double targetFor (float peakIn, float peakOut);

private:
	void startRun ();
	void completeMeasurement (float volume);
	double glideStep ();

	int32_t elapsed = 0;
	bool measuring = false;
	float peakIn = 0.f;
	float peakOut = 0.f;
	bool ramping = false;
	double step = 0.;
	double target = 0.;
	double current = 0.;
	int32_t direction = 0;
	bool firstTaken = false;
	int32_t index = 0;
	double targets[kMeasurementsPerRun] = {};
	bool requested = false;
};

}  // namespace k39
