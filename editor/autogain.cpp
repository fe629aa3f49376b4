#include "editor/autogain.h"

#include <algorithm>
#include <cmath>

namespace k39 {

namespace {
// A measurement lasts until 300 units have been counted, 50 for each tick that begins with an
// input peak above the threshold: six ticks with a signal.
constexpr int32_t kUnitsPerTick = 50;
constexpr int32_t kMeasureLength = 300;
constexpr float kSignalThreshold = 0.01f;
// Each glide step covers this share of the distance the measurement found.
constexpr double kGlideFraction = 0.33;

double limitToUnit (double v) { return std::clamp (v, 0., 1.); }
}  // namespace

std::optional<double> Autogain::gainChanged (float oldGain, float newGain, float volume)
{
	requested = true;
	const float raise = newGain - oldGain;
	if (raise > 0.f)
		return limitToUnit (static_cast<double> (volume - raise));
	return std::nullopt;
}

double Autogain::targetFor (float peakIn, float peakOut)
{
	float ratio = peakIn / std::max (peakOut, 0.001f);
	ratio = std::min (ratio, 1000.f);
	if (!(ratio >= 0.001f))
		ratio = 0.001f;
	const float decibels = 20.f * std::log10 (ratio);
	const double aim = (static_cast<double> (decibels) + 24.) * static_cast<double> (kScale);
	// More than 24 dB apart would aim outside the parameter's range.
	return limitToUnit (aim);
}

void Autogain::startRun ()
{
	measuring = true;
	index = 0;
	firstTaken = false;
	ramping = false;
	elapsed = 0;
	peakIn = 0.f;
	peakOut = 0.f;
	requested = false;
}

void Autogain::completeMeasurement (float volume)
{
	if (!firstTaken)
	{
		index = 0;
		firstTaken = true;
	}
	else
	{
		++index;
	}
	current = volume;
	targets[index] = targetFor (peakIn, peakOut);
	double sum = 0.;
	for (int32_t i = 0; i <= index; ++i)
		sum += targets[i];
	target = sum / (index + 1);
	// Each measurement restarts the glide from where Volume is now towards the run's mean.
	step = (target - current) * kGlideFraction;
	direction = step > 0 ? 1 : 0;
	ramping = true;
	elapsed = 0;
	peakIn = 0.f;
	peakOut = 0.f;
	if (index >= kMeasurementsPerRun - 1)
	{
		measuring = false;
		firstTaken = false;
	}
}

double Autogain::glideStep ()
{
	const double v = direction == 1 ? std::min (current + step, target) : std::max (current + step, target);
	current = v;
	if (direction == 1 ? v >= target : !(v > target))
		ramping = false;
	return v;
}

std::optional<double> Autogain::tick (const Readings& readings)
{
	if (requested)
		startRun ();
	if (measuring)
	{
		// The peak before this tick decides whether the tick counts.
		if (peakIn > kSignalThreshold)
			elapsed += kUnitsPerTick;
		peakIn = std::max (peakIn, readings.meterIn);
		peakOut = std::max (peakOut, readings.meterOut);
		if (elapsed >= kMeasureLength)
			completeMeasurement (readings.volume);
	}
	if (ramping)
		return glideStep ();
	return std::nullopt;
}

Autogain::State Autogain::state () const
{
	return {measuring, ramping, requested, index, direction, step, target, current, peakIn, peakOut, elapsed};
}

}  // namespace k39
