#pragma once
// A timer of the toolkit as the host's run loop sees it.
#include "runloophandler.h"

#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace VSTGUI {
namespace Platform {
namespace X11 {

class RunLoopTimerHandler final : public RunLoopHandler<Steinberg::Linux::ITimerHandler>
{
public:
	explicit RunLoopTimerHandler (std::function<void ()> callback)
	    : callback_ (std::move (callback))
	{}

	void PLUGIN_API onTimer () override
	{
		// The callback may remove its own timer: keep this object alive until it returns.
		addRef ();
		if (callback_)
			callback_ ();
		release ();
	}

private:
	std::function<void ()> callback_;
};

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
