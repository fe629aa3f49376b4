#include "x11clipboard.h"
#include "x11sendevent.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace VSTGUI {
namespace Platform {
namespace X11 {

namespace {

constexpr int kClipboardTimeoutMs = 1000;

std::string utf8ToLatin1 (const std::string& text)
{
	std::string out;
	out.reserve (text.size ());
	for (size_t i = 0; i < text.size ();)
	{
		const auto c = static_cast<unsigned char> (text[i]);
		uint32_t code = 0;
		size_t length = 1;
		if (c < 0x80)
			code = c;
		else if ((c & 0xe0) == 0xc0)
		{
			code = c & 0x1f;
			length = 2;
		}
		else if ((c & 0xf0) == 0xe0)
		{
			code = c & 0x0f;
			length = 3;
		}
		else if ((c & 0xf8) == 0xf0)
		{
			code = c & 0x07;
			length = 4;
		}
		else
			code = '?';
		if (length > 1)
		{
			if (i + length > text.size ())
				length = text.size () - i;
			for (size_t k = 1; k < length; ++k)
				code = (code << 6) | (text[i + k] & 0x3f);
		}
		out.push_back (code < 0x100 ? static_cast<char> (code) : '?');
		i += length;
	}
	return out;
}

std::string latin1ToUtf8 (const std::string& text)
{
	std::string out;
	out.reserve (text.size () * 2);
	for (char ch : text)
	{
		const auto c = static_cast<unsigned char> (ch);
		if (c < 0x80)
		{
			out.push_back (static_cast<char> (c));
		}
		else
		{
			out.push_back (static_cast<char> (0xc0 | (c >> 6)));
			out.push_back (static_cast<char> (0x80 | (c & 0x3f)));
		}
	}
	return out;
}

}  // namespace

void X11Clipboard::attach (xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms)
{
	connection_ = connection;
	window_ = window;
	atoms_ = atoms;
}

bool X11Clipboard::setText (const std::string& utf8)
{
	text_ = utf8;
	owns_ = false;
	xcb_set_selection_owner (connection_, window_, atoms_.clipboard, XCB_CURRENT_TIME);
	xcb_get_selection_owner_reply_t* owner =
	    xcb_get_selection_owner_reply (connection_, xcb_get_selection_owner (connection_, atoms_.clipboard), nullptr);
	owns_ = owner && owner->owner == window_;
	free (owner);
	if (!owns_)
		text_.clear ();
	return owns_;
}

void X11Clipboard::selectionCleared (const xcb_selection_clear_event_t* clear)
{
	if (clear->selection == atoms_.clipboard)
	{
		owns_ = false;
		text_.clear ();
	}
}

void X11Clipboard::answerRequest (const xcb_selection_request_event_t* request)
{
	xcb_selection_notify_event_t notify{};
	notify.response_type = XCB_SELECTION_NOTIFY;
	notify.time = request->time;
	notify.requestor = request->requestor;
	notify.selection = request->selection;
	notify.target = request->target;
	notify.property = XCB_NONE;  // refused unless set below

	// Clients of the old protocol name no property: the target then names it.
	const xcb_atom_t property = request->property != XCB_NONE ? request->property : request->target;
	const uint32_t maxBytes = xcb_get_maximum_request_length (connection_) * 4u - 64u;
	if (request->selection == atoms_.clipboard && owns_)
	{
		if (request->target == atoms_.targets)
		{
			const xcb_atom_t targets[] = {atoms_.targets, atoms_.utf8String, XCB_ATOM_STRING};
			xcb_change_property (connection_, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32, 3,
			                     targets);
			notify.property = property;
		}
		else if (request->target == atoms_.utf8String || request->target == XCB_ATOM_STRING)
		{
			const std::string data = request->target == XCB_ATOM_STRING ? utf8ToLatin1 (text_) : text_;
			if (data.size () <= maxBytes)
			{
				xcb_change_property (connection_, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target,
				                     8, static_cast<uint32_t> (data.size ()), data.data ());
				notify.property = property;
			}
		}
	}
	sendEvent (connection_, request->requestor, &notify, sizeof (notify));
	xcb_flush (connection_);
}

bool X11Clipboard::requestSelection (xcb_atom_t target, std::string& data, xcb_atom_t& type, int timeoutMs,
                                     IWaitHost& host)
{
	xcb_delete_property (connection_, window_, atoms_.selectionData);
	xcb_convert_selection (connection_, window_, atoms_.clipboard, target, atoms_.selectionData, XCB_CURRENT_TIME);
	xcb_flush (connection_);

	using Clock = std::chrono::steady_clock;
	const auto deadline = Clock::now () + std::chrono::milliseconds (timeoutMs);
	xcb_generic_event_t* notify = nullptr;
	for (;;)
	{
		notify = host.serviceSelectionTraffic ();
		if (notify || xcb_connection_has_error (connection_))
			break;
		const auto remaining =
		    std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now ()).count ();
		if (remaining <= 0)
			break;
		host.waitForSelectionTraffic (static_cast<int> (std::min<long long> (remaining, 50)));
	}
	host.selectionWaitEnded ();
	if (!notify)
		return false;
	const xcb_atom_t property = reinterpret_cast<xcb_selection_notify_event_t*> (notify)->property;
	free (notify);
	if (property == XCB_NONE)
		return false;

	xcb_get_property_reply_t* reply = xcb_get_property_reply (
	    connection_,
	    xcb_get_property (connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxTextBytes / 4), nullptr);
	if (!reply)
		return false;
	bool ok = false;
	// Larger transfers (INCR) and texts beyond our limit are refused.
	if (reply->type != atoms_.incr && reply->format == 8 && reply->bytes_after == 0)
	{
		const auto* bytes = static_cast<const char*> (xcb_get_property_value (reply));
		data.assign (bytes, static_cast<size_t> (xcb_get_property_value_length (reply)));
		type = reply->type;
		ok = true;
	}
	free (reply);
	return ok;
}

bool X11Clipboard::getText (std::string& utf8, IWaitHost& host)
{
	xcb_get_selection_owner_reply_t* owner =
	    xcb_get_selection_owner_reply (connection_, xcb_get_selection_owner (connection_, atoms_.clipboard), nullptr);
	const xcb_window_t ownerWindow = owner ? owner->owner : XCB_NONE;
	free (owner);
	bool ok = false;
	if (ownerWindow == window_ && owns_)
	{
		utf8 = text_;
		ok = true;
	}
	else if (ownerWindow != XCB_NONE)
	{
		using Clock = std::chrono::steady_clock;
		const auto start = Clock::now ();
		std::string data;
		xcb_atom_t type = XCB_NONE;
		ok = requestSelection (atoms_.utf8String, data, type, kClipboardTimeoutMs, host);
		if (!ok)
		{
			// Owners that only offer Latin-1 text.
			const auto spent = std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now () - start).count ();
			if (spent < kClipboardTimeoutMs)
				ok = requestSelection (XCB_ATOM_STRING, data, type, static_cast<int> (kClipboardTimeoutMs - spent),
				                       host);
		}
		if (ok)
			utf8 = type == XCB_ATOM_STRING ? latin1ToUtf8 (data) : data;
	}
	return ok;
}

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
