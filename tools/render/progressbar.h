// A progress bar on standard error, redrawn when the percentage changes.
#pragma once

#include <cstdint>
#include <string>

namespace k39::render {

class ProgressBar
{
public:
	// `label` follows the bar (the file's name when several are rendered; may be empty).
	ProgressBar (std::int64_t total, std::string label);
	void update (std::int64_t done);
	// Ends a bar that stopped short of 100 %.
	void finish ();

private:
	std::int64_t total_;
	std::string label_;
	int percent_ = -1;
};

}  // namespace k39::render
