// The identifiers of the editor interfaces. The installed SDK sources declare them in their
// headers but define them nowhere, so the module and the hosts of this project define them here,
// exactly once per binary.
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace Steinberg {
DEF_CLASS_IID (IPlugView)
DEF_CLASS_IID (IPlugFrame)
DEF_CLASS_IID (IPlugViewContentScaleSupport)
#if SMTG_OS_LINUX
// The run loop interfaces exist on Linux only.
namespace Linux {
DEF_CLASS_IID (IEventHandler)
DEF_CLASS_IID (ITimerHandler)
DEF_CLASS_IID (IRunLoop)
}  // namespace Linux
#endif
}  // namespace Steinberg
