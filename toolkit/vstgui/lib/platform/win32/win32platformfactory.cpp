#include "../platformframe.h"
#include "win32frame.h"

#include <cstring>

namespace VSTGUI {
namespace Platform {

namespace {
constexpr const char* kHWND = "HWND";
}

const char* defaultPlatformType () { return kHWND; }

bool isPlatformTypeSupported (const char* platformType)
{
	return platformType && std::strcmp (platformType, kHWND) == 0;
}

std::unique_ptr<IPlatformFrame> createPlatformFrame (IFrameCallback* callback, void* parent, const char* platformType,
                                                     Steinberg::IPlugFrame*, double widthPixels, double heightPixels)
{
	if (!isPlatformTypeSupported (platformType))
		return nullptr;
	return Win32::Win32Frame::create (callback, static_cast<HWND> (parent), widthPixels, heightPixels);
}

}  // namespace Platform
}  // namespace VSTGUI
