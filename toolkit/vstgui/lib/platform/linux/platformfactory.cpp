#include "../platformframe.h"
#include "x11frame.h"

#include <cstdint>
#include <cstring>

namespace VSTGUI {
namespace Platform {

namespace {
constexpr const char* kX11EmbedWindowID = "X11EmbedWindowID";
}

const char* defaultPlatformType () { return kX11EmbedWindowID; }

bool isPlatformTypeSupported (const char* platformType)
{
	return platformType && std::strcmp (platformType, kX11EmbedWindowID) == 0;
}

std::unique_ptr<IPlatformFrame> createPlatformFrame (IFrameCallback* callback, void* parent, const char* platformType,
                                                     Steinberg::IPlugFrame* plugFrame, double widthPixels,
                                                     double heightPixels)
{
	if (!isPlatformTypeSupported (platformType))
		return nullptr;
	// The host passes the X window id itself in the pointer.
	const auto window = static_cast<uint32_t> (reinterpret_cast<uintptr_t> (parent));
	return X11::X11Frame::create (callback, window, plugFrame, widthPixels, heightPixels);
}

}  // namespace Platform
}  // namespace VSTGUI
