#pragma once
// Timers of the toolkit on the host's Steinberg::Linux::IRunLoop: each timer is an ITimerHandler
// registered with the run loop, so callbacks run on the host's UI thread.
#include "../platformframe.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Steinberg {
namespace Linux {
class IRunLoop;
}
}  // namespace Steinberg

namespace VSTGUI {
namespace Platform {
namespace X11 {

class RunLoopTimerHandler;

class RunLoopTimerHost final : public ITimerHost
{
public:
	explicit RunLoopTimerHost (Steinberg::Linux::IRunLoop* runLoop);
	~RunLoopTimerHost () override;  // unregisters the timers still running

	uint64_t addTimer (uint32_t intervalMs, std::function<void ()> callback) override;
	void removeTimer (uint64_t id) override;
	size_t timerCount () const { return timers_.size (); }

private:
	Steinberg::Linux::IRunLoop* runLoop_;
	std::map<uint64_t, RunLoopTimerHandler*> timers_;
};

// The frames share one timer host: the first frame opened installs it (unless a host is already
// installed), the last frame closed removes it.
void acquireRunLoopTimerHost (Steinberg::Linux::IRunLoop* runLoop);
void releaseRunLoopTimerHost ();

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
