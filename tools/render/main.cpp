// k39-render: renders a sound file through the K39 bundle offline, loading the bundle through
// the host library exactly as a host does.
#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"
#include "presets/presetfile.h"
#include "tools/render/options.h"
#include "tools/render/renderer.h"
#include "tools/render/soundfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kExitFailure = 1;  // files, bundle, rendering
constexpr int kExitUsage = 2;    // the command line

int fail (int code, const std::string& message)
{
	std::fprintf (stderr, "k39-render: error: %s\n", message.c_str ());
	return code;
}

bool isDirectory (const std::string& path)
{
	struct stat st
	{};
	return stat (path.c_str (), &st) == 0 && S_ISDIR (st.st_mode);
}

bool sameFile (const std::string& a, const std::string& b)
{
	struct stat sa
	{};
	struct stat sb
	{};
	return stat (a.c_str (), &sa) == 0 && stat (b.c_str (), &sb) == 0 && sa.st_dev == sb.st_dev &&
	       sa.st_ino == sb.st_ino;
}

// The seven values of the preset file at `path`, as settings in preset order.
bool readPreset (const std::string& path, std::vector<k39::render::ParameterSetting>& settings, std::string& error)
{
	using k39::presets::FileStatus;
	k39::presets::PresetValues values{};
	switch (k39::presets::readPresetValues (path.c_str (), values))
	{
		case FileStatus::ok:
			break;
		case FileStatus::cannotOpen:
			error = "cannot open the preset file " + path;
			return false;
		case FileStatus::cannotRead:
			error = "cannot read the preset file " + path;
			return false;
		case FileStatus::tooLong:
			error = path + " is too long for a preset (10,000 bytes or more)";
			return false;
		case FileStatus::notAPreset:
			error = path + " is not a K39 preset";
			return false;
	}
	for (std::size_t i = 0; i < values.size (); ++i)
		settings.push_back ({k39::kPresetOrder[i], values[i]});
	return true;
}

std::string defaultBundle ()
{
	if (const char* home = std::getenv ("HOME"); home && *home)
	{
		const std::string installed = std::string (home) + "/.vst3/K39.vst3";
		if (isDirectory (installed))
			return installed;
	}
	return K39_BUILD_BUNDLE_PATH;
}

std::string levelText (double level)
{
	char text[64];
	if (level > 0)
		std::snprintf (text, sizeof (text), "%.4f (%.2f dBFS)", level, 20.0 * std::log10 (level));
	else
		std::snprintf (text, sizeof (text), "%.4f (-inf dBFS)", level);
	return text;
}

// A bar on standard error, redrawn when the percentage changes.
class ProgressBar
{
public:
	explicit ProgressBar (std::int64_t total)
	    : total_ (total)
	{}
	void update (std::int64_t done)
	{
		const int percent = static_cast<int> (std::min<std::int64_t> (100, done * 100 / total_));
		if (percent == percent_)
			return;
		percent_ = percent;
		constexpr int kWidth = 40;
		const int filled = percent * kWidth / 100;
		std::fprintf (stderr, "\r[%.*s%*s] %3d%%%s", filled, "########################################",
		              kWidth - filled, "", percent, percent == 100 ? "\n" : "");
		std::fflush (stderr);
	}
	// Ends a bar that stopped short of 100 %.
	void finish ()
	{
		if (percent_ >= 0 && percent_ < 100)
			std::fprintf (stderr, "\n");
	}

private:
	std::int64_t total_;
	int percent_ = -1;
};

}  // namespace

int main (int argc, char** argv)
{
	using namespace k39::render;

	Options options;
	std::string error;
	switch (parseArguments (argc, argv, options, error))
	{
		case ParseResult::help:
			std::fputs (usageText ().c_str (), stdout);
			return 0;
		case ParseResult::error:
			std::fprintf (stderr, "k39-render: error: %s\n(k39-render --help lists the options)\n", error.c_str ());
			return kExitUsage;
		case ParseResult::ok:
			break;
	}
	// A preset's values come first, so parameters given on the command line override them.
	std::vector<ParameterSetting> settings;
	if (!options.preset.empty () && !readPreset (options.preset, settings, error))
		return fail (kExitFailure, error);
	settings.insert (settings.end (), options.parameters.begin (), options.parameters.end ());

	SoundFile in;
	if (!in.openRead (options.input, error))
		return fail (kExitFailure, error);
	const SF_INFO& info = in.info ();
	if (info.channels < 1 || info.channels > 2)
		return fail (kExitFailure, options.input + " has " + std::to_string (info.channels) +
		                               " channels; only mono and stereo files are supported");
	int outFormat = 0;
	if (!outputFormatFor (options.output, outFormat, error))
		return fail (kExitUsage, error);
	if (sameFile (options.input, options.output))
		return fail (kExitUsage, "the output file must not be the input file");

	const std::string bundle = options.bundle.empty () ? defaultBundle () : options.bundle;
	auto module = k39::host::PluginModule::load (bundle, error);
	if (!module)
		return fail (kExitFailure, "cannot load the bundle " + bundle + ": " + error);
	auto plugin = k39::host::PluginInstance::create (*module, error);
	if (!plugin)
		return fail (kExitFailure, "cannot create the plug-in from " + bundle + ": " + error);

	SoundFile out;
	if (!out.openWrite (options.output, outFormat, info.channels, info.samplerate, error))
		return fail (kExitFailure, error);

	RenderJob job;
	job.blockSize = options.blockSize;
	job.warmupSamples = options.warmup ? kWarmupSamples : 0;
	job.parameters = settings;
	// A progress bar for files longer than ten seconds, when someone watches the terminal.
	ProgressBar bar (info.frames > 0 ? info.frames : 1);
	const bool showProgress =
	    isatty (STDERR_FILENO) && info.frames > 10LL * info.samplerate && info.frames < SF_COUNT_MAX;
	if (showProgress)
		job.progress = [&bar] (std::int64_t done) { bar.update (done); };

	RenderResult result;
	const bool rendered = render (*plugin, in, out, job, result, error);
	if (showProgress)
		bar.finish ();
	const bool closed = out.close ();
	if (!rendered || !closed)
	{
		std::remove (options.output.c_str ());
		return fail (kExitFailure, rendered ? "writing " + options.output + " failed" : error);
	}

	std::printf ("rendered %s -> %s (%s)\n", options.input.c_str (), options.output.c_str (),
	             formatName (outFormat).c_str ());
	std::printf ("  %lld frames, %d channel(s), %d Hz, block %d, warm-up %s, latency %u samples compensated\n",
	             static_cast<long long> (result.frames), info.channels, info.samplerate, options.blockSize,
	             options.warmup ? "on" : "off", result.latency);
	std::printf ("  peak input level:   %s\n", levelText (result.peakInputMeter).c_str ());
	std::printf ("  peak output level:  %s\n", levelText (result.peakOutputMeter).c_str ());
	std::printf ("  max gain reduction: %.2f dB\n", result.maxGainReductionDb ());
	std::printf ("  sample peaks:       in %s, out %s\n", levelText (result.samplePeakIn).c_str (),
	             levelText (result.samplePeakOut).c_str ());
	if (result.nonFiniteSamples > 0)
		std::fprintf (stderr, "k39-render: warning: %lld output samples were not finite\n",
		              static_cast<long long> (result.nonFiniteSamples));
	return 0;
}
