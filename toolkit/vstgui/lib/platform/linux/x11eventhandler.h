#pragma once
#include "runloophandler.h"
#include "x11frame.h"

#include "pluginterfaces/gui/iplugview.h"

namespace VSTGUI {
namespace Platform {
namespace X11 {

// The object the run loop calls when the X connection is readable.
class FrameEventHandler final : public RunLoopHandler<Steinberg::Linux::IEventHandler>
{
public:
	explicit FrameEventHandler (X11Frame* frame)
	    : frame_ (frame)
	{}
	void detach () { frame_ = nullptr; }

	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor) override
	{
		if (frame_)
			frame_->processEvents ();
	}

private:
	X11Frame* frame_;
};

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
