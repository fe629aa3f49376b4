// Hands a coefficient set from any thread to the audio thread without a lock.
#pragma once

#include "dsp/quarter_band_filter.h"

#include <atomic>
#include <cstdint>

namespace k39::dsp {

// A triple buffer extended for several writers: the reader owns one slot, one slot holds the
// latest published set, and each writer claims a free slot of its own while it fills it.
// A slot is reused only after it has left both the reader and the published position, so a
// set is always seen whole. No call allocates, locks or blocks the reader.
class CoefficientExchange
{
public:
	CoefficientExchange ();

	// Any thread, any time. Waits (spinning, never the reader) only when more writers than
	// there are spare slots publish at the very same moment.
	void publish (const FilterCoefficients& set);

	// The reader's thread only: takes the latest published set if there is a new one.
	// Returns true when the set changed.
	bool acquire (FilterCoefficients& target);

private:
	static constexpr uint32_t kSlots = 8;
	static constexpr uint32_t kFresh = 0x100;  // set in `latest` when the reader has not taken it
	static constexpr uint32_t kIndexMask = 0xff;

	FilterCoefficients slots[kSlots];
	std::atomic<bool> busy[kSlots];
	std::atomic<uint32_t> latest;  // slot index, plus kFresh
	uint32_t front = 0;            // the reader's slot
};

}  // namespace k39::dsp
