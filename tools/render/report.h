// What k39-render reports about each render: as lines of text or as one JSON object.
#pragma once

#include "tools/render/loudness.h"
#include "tools/render/options.h"
#include "tools/render/renderer.h"

#include <string>
#include <vector>

namespace k39::render {

struct FileReport
{
	std::string input;
	std::string output;
	std::string error;  // empty when the render succeeded
	int format = 0;
	int channels = 0;
	int sampleRate = 0;
	RenderResult result;
	LoudnessFigures inputLoudness;
	LoudnessFigures outputLoudness;
};

// The figures of one successful render as lines of text.
std::string textReport (const FileReport& report, const Options& options);

// Every render of the call, successful or not, as one JSON object (with a final line feed).
std::string jsonReport (const std::vector<FileReport>& reports, const Options& options, const std::string& bundle);

}  // namespace k39::render
