// Command line of k39-render.
#pragma once

#include "shared/parameters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace k39::render {

struct ParameterSetting
{
	ParamTag tag;
	double value;  // normalised, in [0, 1]
};

struct Options
{
	std::vector<std::string> inputs;  // one, or several with an output folder
	std::string output;               // the output file when there is no output folder
	std::string outDir;               // --out-dir: every output goes here, named after its input
	std::string meters;               // --meters: per-block meter values as text (one input only)
	bool json = false;                // --json: the report as one JSON object on standard output
	std::string bundle;               // empty: the default bundle
	std::string preset;               // empty: none
	std::int32_t blockSize = 512;
	bool warmup = true;
	// At most one entry per tag; a parameter given twice keeps its last value.
	std::vector<ParameterSetting> parameters;
};

inline constexpr std::int32_t kMinBlockSize = 1;
inline constexpr std::int32_t kMaxBlockSize = 8192;

enum class ParseResult
{
	ok,
	help,     // --help: print the usage and exit successfully
	version,  // --version: print the program's name and version and exit successfully
	error,    // error holds the message
};

ParseResult parseArguments (int argc, const char* const* argv, Options& options, std::string& error);

// The output file for an input in the output folder: the input's file name, with .wav in place of
// an extension that is not written.
std::string outputInFolder (const std::string& input, const std::string& folder);

// The usage text, with the parameters that can be set and their defaults.
std::string usageText ();

// "k39-render <version>", a line.
std::string versionText ();

// The input parameter with this title (case-insensitive); null for unknown titles and for the
// read-only meters.
const ParamEntry* findInputParameter (const std::string& title);

}  // namespace k39::render
