// The processor state stream: twelve little-endian 32-bit words, 48 bytes, no header.
#include "processor/again.h"

#include "shared/parameters.h"

#include "base/source/fstreamer.h"

using namespace Steinberg;

namespace k39 {

tresult PLUGIN_API AGain::getState (IBStream* state)
{
	if (!state)
		return kInvalidArgument;
	IBStreamer streamer (state, kLittleEndian);
	streamer.writeFloat (values.noteVelocity.load ());
	streamer.writeFloat (values.spare.load ());
	for (std::uint32_t tag : kStateOrder)
	{
		if (tag == kTagBypass)
			streamer.writeInt32 (values.bypass.load () ? 1 : 0);
		else
			streamer.writeFloat (valueForTag (tag)->load ());
	}
	return kResultOk;
}

tresult PLUGIN_API AGain::setState (IBStream* state)
{
	if (!state)
		return kInvalidArgument;
	IBStreamer streamer (state, kLittleEndian);
	float velocity = 0.f;
	float spare = 0.f;
	if (!streamer.readFloat (velocity) || !streamer.readFloat (spare))
		return kResultFalse;
	values.noteVelocity.store (velocity);
	values.spare.store (spare);
	// Each word is applied as soon as it is read, so a short stream keeps what came before the cut.
	for (std::uint32_t tag : kStateOrder)
	{
		if (tag == kTagBypass)
		{
			int32 bypass = 0;
			if (!streamer.readInt32 (bypass))
				return kResultFalse;
			values.bypass.store (bypass > 0);
			continue;
		}
		float value = 0.f;
		if (!streamer.readFloat (value))
			return kResultFalse;
		valueForTag (tag)->store (value);
	}
	return kResultOk;
}

}  // namespace k39
