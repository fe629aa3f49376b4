// The ports of the LV2 plug-in, in index order. Every parameter of the table has the port whose
// index is its position in the table (its controls are input ports, its meters output ports);
// after them come the latency port, the control and notify ports and the audio ports. The stereo
// and the mono variant differ only in their audio ports, so the UI addresses both alike.
// Portable: the parameter table and the standard library only.
#pragma once

#include "shared/parameters.h"

#include <cstdint>
#include <string>

namespace k39::lv2 {

inline constexpr std::uint32_t kParameterPorts = kParamCount;
inline constexpr std::uint32_t kLatencyPort = kParameterPorts;
inline constexpr std::uint32_t kControlPort = kLatencyPort + 1;  // atom sequence in: MIDI notes, patch messages
inline constexpr std::uint32_t kNotifyPort = kControlPort + 1;   // atom sequence out: patch messages to the UI
inline constexpr std::uint32_t kFirstAudioPort = kNotifyPort + 1;
inline constexpr int kMaxChannels = 2;

// Audio ports: every input channel, then every output channel.
constexpr std::uint32_t audioInputPort (int channel) { return kFirstAudioPort + static_cast<std::uint32_t> (channel); }
constexpr std::uint32_t audioOutputPort (int channel, int channels)
{
	return kFirstAudioPort + static_cast<std::uint32_t> (channels + channel);
}
constexpr std::uint32_t portCount (int channels) { return kFirstAudioPort + 2 * static_cast<std::uint32_t> (channels); }

// The port of a parameter, and the parameter of a port (nullptr for the other ports).
constexpr std::uint32_t portOf (ParamTag tag) { return static_cast<std::uint32_t> (parameterIndexOf (tag)); }
constexpr const ParamEntry* parameterOfPort (std::uint32_t port)
{
	return port < kParameterPorts ? &kParameters[port] : nullptr;
}

// Bypass is the host's enable port: 1 processes, 0 bypasses.
constexpr bool isEnablePort (std::uint32_t port) { return port == portOf (kTagBypass); }
constexpr bool isMeterPort (std::uint32_t port)
{
	return port < kParameterPorts && kParameters[port].kind == ParamKind::OutputMeter;
}

// The port's symbol: the parameter's title in lower case ("enabled" for Bypass), else the fixed one.
std::string portSymbol (std::uint32_t port, int channels);

}  // namespace k39::lv2
