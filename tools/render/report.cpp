/*
 * Formats the figures of renders as text for a reader or JSON for a program, without measuring
 * anything itself. Meter and sample peaks arrive as linear values: the text adds their level in
 * decibels, while the JSON passes them on unchanged. Loudness figures arrive in their final units
 * and may be infinite, so each form sends them through its own helper, loudnessText or number.
 */
#include "tools/render/report.h"

#include "tools/render/soundfile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace k39::render {

namespace {

std::string levelText (double level)
{
	char text[64];
	// The logarithm is taken only above zero: 0.5 gives "0.5000 (-6.02 dBFS)", and digital silence
	// gives "0.0000 (-inf dBFS)".
	if (level > 0)
		std::snprintf (text, sizeof (text), "%.4f (%.2f dBFS)", level, 20.0 * std::log10 (level));
	else
		std::snprintf (text, sizeof (text), "%.4f (-inf dBFS)", level);
	return text;
}

// Loudness of silence is minus infinity: "-inf" in text, null in JSON (which has no infinities).
std::string loudnessText (double value, const char* unit)
{
	char text[32];
	if (std::isfinite (value))
		std::snprintf (text, sizeof (text), "%.1f %s", value, unit);
	else
		std::snprintf (text, sizeof (text), "-inf %s", unit);
	return text;
}

// A default-constructed json value is null, so a figure that is not finite keeps its key in the
// object.
nlohmann::json number (double value) { return std::isfinite (value) ? nlohmann::json (value) : nlohmann::json (); }

}  // namespace

std::string textReport (const FileReport& report, const Options& options)
{
	const RenderResult& r = report.result;
	char line[512];
	std::string text;
	std::snprintf (line, sizeof (line), "rendered %s -> %s (%s)\n", report.input.c_str (), report.output.c_str (),
	               formatName (report.format).c_str ());
	text += line;
	std::snprintf (line, sizeof (line),
	               "  %lld frames, %d channel(s), %d Hz, block %d, warm-up %s, latency %u samples compensated\n",
	               static_cast<long long> (r.frames), report.channels, report.sampleRate, options.blockSize,
	               options.warmup ? "on" : "off", r.latency);
	text += line;
	// These two levels come from the plug-in's own meters; the sample peaks further down are
	// measured on the data read and written, so the two pairs can differ.
	text += "  peak input level:   " + levelText (r.peakInputMeter) + "\n";
	text += "  peak output level:  " + levelText (r.peakOutputMeter) + "\n";
	// A lowest GROut of 0.7 prints as 6.00 dB: (1 - 0.7) * 20.
	std::snprintf (line, sizeof (line), "  max gain reduction: %.2f dB\n", r.maxGainReductionDb ());
	text += line;
	text += "  sample peaks:       in " + levelText (r.samplePeakIn) + ", out " + levelText (r.samplePeakOut) + "\n";
	const LoudnessFigures& in = report.inputLoudness;
	const LoudnessFigures& out = report.outputLoudness;
	text += "  integrated:         in " + loudnessText (in.integratedLufs, "LUFS") + ", out " +
	        loudnessText (out.integratedLufs, "LUFS") + "\n";
	text += "  loudness range:     in " + loudnessText (in.rangeLu, "LU") + ", out " +
	        loudnessText (out.rangeLu, "LU") + "\n";
	text += "  true peak out:      " + loudnessText (out.truePeakDbtp, "dBTP") + "\n";
	return text;
}

std::string jsonReport (const std::vector<FileReport>& reports, const Options& options, const std::string& bundle)
{
	nlohmann::json files = nlohmann::json::array ();
	for (const FileReport& report : reports)
	{
		// Nested lists of pairs that start with a string become JSON objects. These three keys are
		// present for each file, and "ok" is derived from the error text alone.
		nlohmann::json file = {{"input", report.input}, {"output", report.output}, {"ok", report.error.empty ()}};
		if (!report.error.empty ())
		{
			// A failed render ends its entry here, so a reader of the JSON has to check "ok"
			// before it looks for the format or any figure.
			file["error"] = report.error;
			files.push_back (file);
			continue;
		}
		const RenderResult& r = report.result;
		file["format"] = formatName (report.format);
		file["frames"] = r.frames;
		file["channels"] = report.channels;
		file["sampleRate"] = report.sampleRate;
		file["latency"] = r.latency;
		file["meters"] = {{"peakInput", r.peakInputMeter},
		                  {"peakOutput", r.peakOutputMeter},
		                  {"maxGainReductionDb", r.maxGainReductionDb ()}};
		file["samplePeak"] = {{"input", r.samplePeakIn}, {"output", r.samplePeakOut}};
		file["loudness"] = {{"input",
		                     {{"integratedLufs", number (report.inputLoudness.integratedLufs)},
		                      {"rangeLu", number (report.inputLoudness.rangeLu)}}},
		                    {"output",
		                     {{"integratedLufs", number (report.outputLoudness.integratedLufs)},
		                      {"rangeLu", number (report.outputLoudness.rangeLu)},
		                      {"truePeakDbtp", number (report.outputLoudness.truePeakDbtp)}}}};
		file["nonFiniteSamples"] = r.nonFiniteSamples;
		files.push_back (file);
	}
	// The block size and the warm-up apply to the whole call, so they stand beside the list of
	// files and not in each entry.
	const nlohmann::json all = {
	    {"bundle", bundle}, {"blockSize", options.blockSize}, {"warmup", options.warmup}, {"files", files}};
	return all.dump (2) + "\n";
}

}  // namespace k39::render
