// Mutes the output while the drive stages settle after construction, then fades it in.
#pragma once

#include "dsp/always_inline.h"

namespace k39::dsp {

class StartupFade
{
public:
	// Oversampled steps kept silent: the stages need about this long to reach their rest point.
	static constexpr float kMutedSteps = 192000.0f;
	static constexpr float kCoefficient = 0.99995f;

	float gain () const { return fade; }
	float counter () const { return steps; }

	// One oversampled step. Runs once per instance: nothing resets the counter.
	K39_ALWAYS_INLINE void advance ()
	{
		if (steps < kMutedSteps)
			steps += 1.0f;
		const float target = steps >= kMutedSteps ? 1.0f : 0.0f;
		fade = next (target);
	}

	// True once the mute is over and the gain has reached the value that the next step maps
	// onto itself: from then on every step leaves the fade exactly as it is.
	bool settled () const { return steps >= kMutedSteps && next (1.0f) == fade; }

private:
	K39_ALWAYS_INLINE float next (float target) const { return (1.0f - kCoefficient) * target + kCoefficient * fade; }

	float steps = 0.0f;
	float fade = 0.0f;
};

}  // namespace k39::dsp
