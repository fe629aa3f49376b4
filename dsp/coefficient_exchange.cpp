#include "dsp/coefficient_exchange.h"

namespace k39::dsp {

CoefficientExchange::CoefficientExchange ()
    : slots{}
    , latest (1)
{
	for (uint32_t i = 0; i < kSlots; ++i)
		busy[i].store (i <= 1, std::memory_order_relaxed);
	front = 0;
}

void CoefficientExchange::publish (const FilterCoefficients& set)
{
	uint32_t slot = 0;
	for (;;)
	{
		bool expected = false;
		if (busy[slot].compare_exchange_weak (expected, true, std::memory_order_acquire, std::memory_order_relaxed))
			break;
		slot = (slot + 1) % kSlots;
	}
	slots[slot] = set;
	const uint32_t previous = latest.exchange (slot | kFresh, std::memory_order_acq_rel);
	// The replaced slot is neither the reader's nor published any more.
	busy[previous & kIndexMask].store (false, std::memory_order_release);
}

bool CoefficientExchange::acquire (FilterCoefficients& target)
{
	if ((latest.load (std::memory_order_relaxed) & kFresh) == 0)
		return false;
	// Our old slot goes into the published position (not fresh); the next writer frees it.
	front = latest.exchange (front, std::memory_order_acq_rel) & kIndexMask;
	target = slots[front];
	return true;
}

}  // namespace k39::dsp
