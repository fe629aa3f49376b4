// k39-make-demo: writes the demo signal, a few seconds of drums and music, as a WAV file.
#include "tools/make_demo/synth.h"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr double kMaxSeconds = 600.0;

int usage ()
{
	std::fprintf (stderr, "usage: k39-make-demo OUT.wav [--seconds S]   (S from 0 to %g, default 6)\n", kMaxSeconds);
	return 2;
}

bool endsWithWav (const std::string& path)
{
	return path.size () > 4 && strcasecmp (path.c_str () + path.size () - 4, ".wav") == 0;
}

}  // namespace

int main (int argc, char** argv)
{
	std::string out;
	double seconds = 6.0;
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg == "-h" || arg == "--help")
		{
			usage ();
			return 0;
		}
		if (arg == "--seconds")
		{
			if (i + 1 >= argc)
				return usage ();
			const char* text = argv[++i];
			char* end = nullptr;
			errno = 0;
			seconds = std::strtod (text, &end);
			if (errno != 0 || *text == '\0' || *end != '\0' || !std::isfinite (seconds) || seconds <= 0.0 ||
			    seconds > kMaxSeconds)
			{
				std::fprintf (stderr, "k39-make-demo: error: --seconds: '%s' is not a duration from 0 to %g\n", text,
				              kMaxSeconds);
				return 2;
			}
		}
		else if (!arg.empty () && arg[0] == '-')
		{
			std::fprintf (stderr, "k39-make-demo: error: unknown option %s\n", arg.c_str ());
			return usage ();
		}
		else if (out.empty ())
			out = arg;
		else
			return usage ();
	}
	if (out.empty ())
		return usage ();
	if (!endsWithWav (out))
	{
		std::fprintf (stderr, "k39-make-demo: error: %s: the demo is written as WAV (.wav)\n", out.c_str ());
		return 2;
	}

	const k39::demo::Stereo demo = k39::demo::synthesise (seconds);
	std::vector<float> interleaved (demo.left.size () * 2);
	for (size_t i = 0; i < demo.left.size (); ++i)
	{
		interleaved[2 * i] = demo.left[i];
		interleaved[2 * i + 1] = demo.right[i];
	}

	SF_INFO info{};
	info.samplerate = k39::demo::kSampleRate;
	info.channels = 2;
	info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
	SNDFILE* file = sf_open (out.c_str (), SFM_WRITE, &info);
	if (!file)
	{
		std::fprintf (stderr, "k39-make-demo: error: cannot write %s: %s\n", out.c_str (), sf_strerror (nullptr));
		return 1;
	}
	const auto frames = static_cast<sf_count_t> (demo.left.size ());
	const sf_count_t written = sf_writef_float (file, interleaved.data (), frames);
	if (sf_close (file) != 0 || written != frames)
	{
		std::fprintf (stderr, "k39-make-demo: error: writing %s failed\n", out.c_str ());
		std::remove (out.c_str ());
		return 1;
	}
	std::printf ("wrote %s: %.2f s, stereo, %d Hz, peak %.1f dBFS\n", out.c_str (),
	             static_cast<double> (frames) / k39::demo::kSampleRate, k39::demo::kSampleRate, k39::demo::kPeakDbfs);
	return 0;
}
