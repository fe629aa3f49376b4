// The processor state stream: twelve little-endian 32-bit words, 48 bytes, no header, version or
// length. Word 1 is the note velocity, word 2 the spare value, words 3 to 12 the values of
// kStateOrder: IEEE-754 single-precision floats, except Bypass, a signed integer. The processor
// writes and reads it, the controller reads it, the fuzz targets check against it.
#pragma once

#include "shared/parameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace k39 {

inline constexpr std::size_t kProcessorStateLeadingWords = 2;
inline constexpr std::size_t kProcessorStateWords = kProcessorStateLeadingWords + kStateOrder.size ();
inline constexpr std::size_t kProcessorStateBytes = 4 * kProcessorStateWords;
static_assert (kProcessorStateBytes == 48, "hosts keep 48-byte processor states");

struct ProcessorState
{
	float noteVelocity = 0.f;
	float spare = 0.f;
	// Indexed like kStateOrder (stateIndexOf). Bypass's entry is not used: its word is `bypass`.
	std::array<float, kStateOrder.size ()> values{};
	std::int32_t bypass = 0;
};

using ProcessorStateBytes = std::array<unsigned char, kProcessorStateBytes>;

ProcessorStateBytes encodeProcessorState (const ProcessorState& state);

// Decodes the complete words among the first `size` bytes (bytes after word 12 are ignored) and
// returns how many there were, 0 to 12. Fields of words not complete keep their values in `state`.
std::size_t decodeProcessorState (const unsigned char* bytes, std::size_t size, ProcessorState& state);

// The word that holds a kStateOrder entry.
constexpr std::size_t processorStateWordOf (std::size_t stateIndex) { return kProcessorStateLeadingWords + stateIndex; }

}  // namespace k39
