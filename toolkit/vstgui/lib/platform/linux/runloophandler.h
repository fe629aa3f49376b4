#pragma once
// The reference counting and interface query shared by the objects this part registers with the
// host's Steinberg::Linux::IRunLoop (event and timer handlers).
#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace VSTGUI {
namespace Platform {
namespace X11 {

// Implements FUnknown for one run loop interface. Made with a count of one, the creator's; the
// run loop may hold further references for as long as the handler is registered.
template <typename Interface>
class RunLoopHandler : public Interface
{
public:
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
	{
		if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid) ||
		    Steinberg::FUnknownPrivate::iidEqual (iid, Interface::iid))
		{
			addRef ();
			*obj = static_cast<Interface*> (this);
			return Steinberg::kResultOk;
		}
		*obj = nullptr;
		return Steinberg::kNoInterface;
	}
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refCount_; }
	Steinberg::uint32 PLUGIN_API release () override
	{
		const Steinberg::uint32 count = --refCount_;
		if (count == 0)
			delete this;
		return count;
	}

protected:
	RunLoopHandler () = default;
	virtual ~RunLoopHandler () = default;

private:
	std::atomic<Steinberg::uint32> refCount_{1};
};

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
