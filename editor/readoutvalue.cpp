#include "editor/readoutvalue.h"

#include "dsp/control_laws.h"
#include "shared/ratiocombination.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace k39 {

namespace {

// The envelope coefficients' ranges, from the laws at the ends of the controls.
const float kAttackSlowest = dsp::attackCoefficientFor (0.f), kAttackFastest = dsp::attackCoefficientFor (1.f);
const float kReleaseSlowest = dsp::releaseCoefficientFor (0.f), kReleaseFastest = dsp::releaseCoefficientFor (1.f);

std::string format (const char* pattern, double value)
{
	char text[48];
	std::snprintf (text, sizeof (text), pattern, value);
	return text;
}

// The figures below are followed by the unit of the parameter's readout (its table entry).
std::string withUnit (const std::string& figure, const std::string& unit) { return figure + " " + unit; }

std::string decibels (double dB, const std::string& unit)
{
	// Rounded to the tenth shown: no "+0.0" or "-0.0".
	if (std::fabs (dB) < 0.05)
		return withUnit ("0.0", unit);
	return withUnit (format ("%+.1f", dB), unit);
}

// The unit of a time in seconds; below a second the time is shown in thousandths of it.
std::string milli (const std::string& unit) { return "m" + unit; }

std::string duration (double seconds, const std::string& unit)
{
	if (seconds >= 1.0)
		return withUnit (format ("%.2f", seconds), unit);
	const double ms = seconds * 1000.0;
	if (ms < 10.0)
		return withUnit (format ("%.2f", ms), milli (unit));
	if (ms < 100.0)
		return withUnit (format ("%.1f", ms), milli (unit));
	return withUnit (format ("%.0f", ms), milli (unit));
}

std::string lowerCase (std::string text)
{
	std::transform (text.begin (), text.end (), text.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return text;
}

double limited (double v) { return std::clamp (v, 0.0, 1.0); }

// The control value of an envelope law c(v) = root8(1 - v) * span + fastest for a coefficient.
double envelopeValueFor (double coefficient, float fastest, float slowest, float span)
{
	coefficient = std::clamp (coefficient, static_cast<double> (fastest), static_cast<double> (slowest));
	const double root = (coefficient - fastest) / span;
	return limited (1.0 - std::pow (root, 8.0));
}

double coefficientForSeconds (double seconds, double sampleRate)
{
	if (!(seconds > 0))
		return 0;  // faster than any: the fastest setting
	return std::exp (-1.0 / (dsp::kOversampling * sampleRate * seconds));
}

// A number, then an optional unit, with spaces anywhere around them. The minus sign may be the
// typographic one.
bool splitFigure (std::string_view typed, double& number, std::string& unit)
{
	std::string text;
	for (size_t i = 0; i < typed.size (); ++i)
	{
		if (typed.compare (i, 3, "\xE2\x88\x92") == 0)  // U+2212 MINUS SIGN
		{
			text += '-';
			i += 2;
		}
		else if (!std::isspace (static_cast<unsigned char> (typed[i])))
		{
			text += typed[i];
		}
	}
	const char* begin = text.data ();
	const char* end = begin + text.size ();
	if (begin != end && *begin == '+')
		++begin;
	const auto [rest, error] = std::from_chars (begin, end, number);
	if (error != std::errc () || !std::isfinite (number))
		return false;
	unit = lowerCase (std::string (rest, end));
	return true;
}

}  // namespace

double inputGainDecibels (double normalized)
{
	return 20.0 * std::log10 (static_cast<double> (dsp::inputGainFor (static_cast<float> (normalized))));
}

double outputVolumeDecibels (double normalized)
{
	return 20.0 * std::log10 (dsp::settledVolumeFor (static_cast<float> (normalized)));
}

double attackSeconds (double normalized, double sampleRate)
{
	return dsp::timeConstantFor (dsp::attackCoefficientFor (static_cast<float> (normalized)), sampleRate);
}

double releaseSeconds (double normalized, double sampleRate)
{
	return dsp::timeConstantFor (dsp::releaseCoefficientFor (static_cast<float> (normalized)), sampleRate);
}

std::string combinationName (int combination) { return ratioCombinationName (combination); }

std::string readoutFigure (const ParamEntry& parameter, double normalized, double sampleRate)
{
	const std::string unit = parameter.readoutUnit;
	switch (parameter.readout)
	{
		case Readout::InputGain:
			return decibels (inputGainDecibels (normalized), unit);
		case Readout::OutputVolume:
			return decibels (outputVolumeDecibels (normalized), unit);
		case Readout::AttackTime:
			return duration (attackSeconds (normalized, sampleRate), unit);
		case Readout::ReleaseTime:
			return duration (releaseSeconds (normalized, sampleRate), unit);
		case Readout::Percent:
			return withUnit (format ("%.1f", limited (normalized) * 100.0), unit);
		case Readout::WindowScale:
			return withUnit (format ("%.0f", editorScaleForSize (normalized) * 100.0), unit);
		case Readout::RatioButtons:
			return combinationName (ratioCombinationForValue (static_cast<float> (normalized)));
		case Readout::None:
			break;
	}
	return {};
}

std::optional<double> normalizedForFigure (const ParamEntry& parameter, std::string_view typed,
                                           double currentNormalized, double sampleRate)
{
	double number = 0;
	std::string unit;
	if (!splitFigure (typed, number, unit))
		return std::nullopt;
	// The unit typed, if any, is the readout's (in any case).
	const std::string shownUnit = lowerCase (parameter.readoutUnit);
	switch (parameter.readout)
	{
		case Readout::InputGain:
		case Readout::OutputVolume:
		{
			if (!unit.empty () && unit != shownUnit)
				return std::nullopt;
			// The inverse of 10^(2.4 v - 1.2), less the volume smoothing's own tiny offset.
			const double offset = parameter.readout == Readout::OutputVolume ? outputVolumeDecibels (0.5) : 0.0;
			return limited (((number - offset) / 20.0 + 1.2) / 2.4);
		}
		case Readout::AttackTime:
		case Readout::ReleaseTime:
		{
			const bool attack = parameter.readout == Readout::AttackTime;
			const double shown =
			    attack ? attackSeconds (currentNormalized, sampleRate) : releaseSeconds (currentNormalized, sampleRate);
			if (unit.empty ())
				unit = shown >= 1.0 ? shownUnit : milli (shownUnit);
			if (unit != shownUnit && unit != milli (shownUnit))
				return std::nullopt;
			const double coefficient =
			    coefficientForSeconds (unit == milli (shownUnit) ? number / 1000.0 : number, sampleRate);
			return attack ? envelopeValueFor (coefficient, kAttackFastest, kAttackSlowest, 0.0092f)
			              : envelopeValueFor (coefficient, kReleaseFastest, kReleaseSlowest, 9.95e-4f);
		}
		case Readout::Percent:
			if (!unit.empty () && unit != shownUnit)
				return std::nullopt;
			return limited (number / 100.0);
		case Readout::WindowScale:
		{
			if (!unit.empty () && unit != shownUnit)
				return std::nullopt;
			// The nearest of full (Size 0), three quarters (0.5) and half size (1).
			if (number >= 87.5)
				return 0.0;
			return number >= 62.5 ? 0.5 : 1.0;
		}
		case Readout::RatioButtons:
		case Readout::None:
			break;
	}
	return std::nullopt;
}

}  // namespace k39
