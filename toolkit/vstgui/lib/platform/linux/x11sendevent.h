#pragma once
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace VSTGUI {
namespace Platform {
namespace X11 {

// xcb_send_event always sends 32 bytes; the event structures are shorter.
inline void sendEvent (xcb_connection_t* connection, xcb_window_t destination, const void* event, size_t size)
{
	char buffer[32] = {};
	std::memcpy (buffer, event, std::min (size, sizeof (buffer)));
	xcb_send_event (connection, 0, destination, XCB_EVENT_MASK_NO_EVENT, buffer);
}

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
