#include "lv2/ports.h"

#include <cctype>

namespace k39::lv2 {

std::string portSymbol (std::uint32_t port, int channels)
{
	if (const ParamEntry* p = parameterOfPort (port))
	{
		if (p->tag == kTagBypass)
			return "enabled";
		std::string symbol = p->title;
		for (char& c : symbol)
			c = static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
		return symbol;
	}
	if (port == kLatencyPort)
		return "latency";
	if (port == kControlPort)
		return "control";
	if (port == kNotifyPort)
		return "notify";
	const std::uint32_t audio = port - kFirstAudioPort;
	const bool input = audio < static_cast<std::uint32_t> (channels);
	const std::uint32_t channel = input ? audio : audio - static_cast<std::uint32_t> (channels);
	if (channels == 1)
		return input ? "in" : "out";
	return std::string (input ? "in_" : "out_") + (channel == 0 ? "l" : "r");
}

}  // namespace k39::lv2
