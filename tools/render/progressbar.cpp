/*
 * Turns a running count into a whole percentage and uses a carriage return to overwrite the same
 * terminal line.
 */
#include "tools/render/progressbar.h"

#include <algorithm>
#include <cstdio>

namespace k39::render {

ProgressBar::ProgressBar (std::int64_t total, std::string label)
    : total_ (std::max<std::int64_t> (total, 1))
    , label_ (std::move (label))
{}

void ProgressBar::update (std::int64_t done)
{
	const int percent = static_cast<int> (std::min<std::int64_t> (100, done * 100 / total_));
	if (percent == percent_)
		return;
	percent_ = percent;
	constexpr int kWidth = 40;
	// At 50 %, 20 hashes are printed and the empty string is padded to the other 20 columns.
	const int filled = percent * kWidth / 100;
	std::fprintf (stderr, "\r[%.*s%*s] %3d%% %s%s", filled, "########################################", kWidth - filled,
	              "", percent, label_.c_str (), percent == 100 ? "\n" : "");
	std::fflush (stderr);
}

void ProgressBar::finish ()
{
	if (percent_ >= 0 && percent_ < 100)
		std::fprintf (stderr, "\n");
}

}  // namespace k39::render
