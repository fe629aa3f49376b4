#include "tools/render/options.h"

#include "tools/render/soundfile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace k39::render {

namespace {

bool parseUnit (const std::string& text, double& value)
{
	if (text.empty ())
		return false;
	char* end = nullptr;
	errno = 0;
	const double v = std::strtod (text.c_str (), &end);
	if (errno != 0 || end != text.c_str () + text.size () || !std::isfinite (v))
		return false;
	value = v;
	return true;
}

bool parseBlockSize (const std::string& text, std::int32_t& value)
{
	if (text.empty ())
		return false;
	char* end = nullptr;
	errno = 0;
	const long v = std::strtol (text.c_str (), &end, 10);
	if (errno != 0 || end != text.c_str () + text.size () || v < kMinBlockSize || v > kMaxBlockSize)
		return false;
	value = static_cast<std::int32_t> (v);
	return true;
}

void setParameter (Options& options, ParamTag tag, double value)
{
	for (auto& p : options.parameters)
	{
		if (p.tag == tag)
		{
			p.value = value;
			return;
		}
	}
	options.parameters.push_back ({tag, value});
}

}  // namespace

const ParamEntry* findInputParameter (const std::string& title)
{
	for (const auto& p : kParameters)
		if (p.kind != ParamKind::OutputMeter && strcasecmp (p.title, title.c_str ()) == 0)
			return &p;
	return nullptr;
}

std::string usageText ()
{
	std::string text =
	    "usage: k39-render IN OUT [options] [--<Parameter> VALUE ...]\n"
	    "       k39-render IN... --out-dir DIR [options] [--<Parameter> VALUE ...]\n"
	    "\n"
	    "Renders the sound file IN through the K39 plug-in into OUT (WAV, FLAC or AIFF, chosen by\n"
	    "OUT's extension; same rate and channel count as IN), and reports levels and loudness.\n"
	    "\n"
	    "  --out-dir DIR   render each IN into DIR under its own file name (.wav for other formats)\n"
	    "  --json          print the report as one JSON object\n"
	    "  --meters FILE   write the meter values of every block to FILE as text (one IN only)\n"
	    "  --bundle PATH   the plug-in bundle (default: ~/.vst3/K39.vst3, else the one installed beside\n"
	    "                  this program, else the build's bundle)\n"
	    "  --block N       block size in samples, 1 to 8192 (default 512)\n"
	    "  --no-warmup     do not settle the plug-in on silence before the file starts\n"
	    "  --preset FILE   apply a preset file first, a .k39 preset or a .vstpreset of K39 (its seven\n"
	    "                  preset values; parameters given here override them)\n"
	    "  --version       print the version and exit\n"
	    "  --help          print this text and exit\n"
	    "\n"
	    "Parameters, as normalised values from 0 to 1 (default in brackets):\n";
	for (const auto& p : kParameters)
	{
		if (p.kind == ParamKind::OutputMeter)
			continue;
		char line[96];
		std::snprintf (line, sizeof (line), "  --%-10s VALUE  [%g]\n", p.title, p.defaultNormalized);
		text += line;
	}
	return text;
}

std::string versionText () { return std::string ("k39-render ") + K39_RENDER_VERSION + "\n"; }

std::string outputInFolder (const std::string& input, const std::string& folder)
{
	std::filesystem::path out = std::filesystem::path (folder) / std::filesystem::path (input).filename ();
	int format = 0;
	std::string unused;
	if (!outputFormatFor (out.string (), format, unused))
		out.replace_extension (".wav");
	return out.string ();
}

ParseResult parseArguments (int argc, const char* const* argv, Options& options, std::string& error)
{
	std::vector<std::string> positional;
	bool optionsEnded = false;
	for (int i = 1; i < argc; ++i)
	{
		std::string arg = argv[i];
		if (optionsEnded || arg.size () < 2 || arg[0] != '-')
		{
			positional.push_back (arg);
			continue;
		}
		if (arg == "--")
		{
			optionsEnded = true;
			continue;
		}
		if (arg == "-h" || arg == "--help")
			return ParseResult::help;
		if (arg == "--version")
			return ParseResult::version;
		if (arg.compare (0, 2, "--") != 0)
		{
			error = "unknown option " + arg;
			return ParseResult::error;
		}

		// "--name VALUE" or "--name=VALUE".
		std::string name = arg.substr (2);
		std::string value;
		bool hasInlineValue = false;
		if (const auto eq = name.find ('='); eq != std::string::npos)
		{
			value = name.substr (eq + 1);
			name.erase (eq);
			hasInlineValue = true;
		}
		if (name == "no-warmup" || name == "json")
		{
			if (hasInlineValue)
			{
				error = "--" + name + " takes no value";
				return ParseResult::error;
			}
			if (name == "json")
				options.json = true;
			else
				options.warmup = false;
			continue;
		}

		const ParamEntry* param = nullptr;
		if (name != "bundle" && name != "block" && name != "preset" && name != "out-dir" && name != "meters")
		{
			param = findInputParameter (name);
			if (!param)
			{
				error = "unknown parameter or option --" + name + " (see --help for the list)";
				return ParseResult::error;
			}
		}
		if (!hasInlineValue)
		{
			if (i + 1 >= argc)
			{
				error = "--" + name + " needs a value";
				return ParseResult::error;
			}
			value = argv[++i];
		}

		if (param)
		{
			double v = 0;
			if (!parseUnit (value, v))
			{
				error = "--" + name + ": '" + value + "' is not a number";
				return ParseResult::error;
			}
			if (v < 0.0 || v > 1.0)
			{
				error = "--" + name + ": " + value + " is outside 0 to 1 (parameters take normalised values)";
				return ParseResult::error;
			}
			setParameter (options, param->tag, v);
		}
		else if (name == "bundle")
			options.bundle = value;
		else if (name == "preset")
			options.preset = value;
		else if (name == "out-dir" || name == "meters")
		{
			if (value.empty ())
			{
				error = "--" + name + " needs a non-empty path";
				return ParseResult::error;
			}
			(name == "out-dir" ? options.outDir : options.meters) = value;
		}
		else if (!parseBlockSize (value, options.blockSize))
		{
			error = "--block: '" + value + "' is not a block size from 1 to 8192";
			return ParseResult::error;
		}
	}

	if (!options.outDir.empty ())
	{
		if (positional.empty ())
		{
			error = "at least one input file is needed with --out-dir";
			return ParseResult::error;
		}
		if (!options.meters.empty () && positional.size () > 1)
		{
			error = "--meters writes the meters of one render; give one input file with it";
			return ParseResult::error;
		}
		options.inputs = positional;
		return ParseResult::ok;
	}
	if (positional.size () != 2)
	{
		error = positional.size () < 2
		            ? "an input and an output file are needed (or several inputs and --out-dir DIR)"
		            : "too many file arguments (" + positional[2] + "); several inputs need --out-dir DIR";
		return ParseResult::error;
	}
	options.inputs = {positional[0]};
	options.output = positional[1];
	return ParseResult::ok;
}

}  // namespace k39::render
