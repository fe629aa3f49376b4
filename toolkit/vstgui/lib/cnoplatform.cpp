// Window system part for builds without one: no platform window can be made, so frames open
// off-screen only, and timers run only on a timer host that the program installs itself.
#include "platform/platformframe.h"

namespace VSTGUI {
namespace Platform {

namespace {
ITimerHost* gTimerHost = nullptr;
}

std::unique_ptr<IPlatformFrame> createPlatformFrame (IFrameCallback*, void*, const char*, Steinberg::IPlugFrame*,
                                                     double, double)
{
	return nullptr;
}

bool isPlatformTypeSupported (const char*) { return false; }

ITimerHost* timerHost () { return gTimerHost; }

void setTimerHost (ITimerHost* host) { gTimerHost = host; }

}  // namespace Platform
}  // namespace VSTGUI
