#pragma once
// The CLIPBOARD selection of one editor window: owning it with a text, answering other clients'
// requests for it (TARGETS, UTF8_STRING, Latin-1 STRING), and reading another owner's text.
#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace VSTGUI {
namespace Platform {
namespace X11 {

class X11Clipboard
{
public:
	struct Atoms
	{
		xcb_atom_t clipboard = XCB_NONE;
		xcb_atom_t targets = XCB_NONE;
		xcb_atom_t utf8String = XCB_NONE;
		xcb_atom_t selectionData = XCB_NONE;  // the property of our window that answers arrive in
		xcb_atom_t incr = XCB_NONE;
	};

	// What reading needs of the window's event dispatch while it waits for the owner's answer.
	class IWaitHost
	{
	public:
		// Answers selection requests on every editor window of the process (so two editors of
		// one host can copy and paste between each other), keeps every other event for later
		// dispatch, and returns the SelectionNotify addressed to this window if one came.
		virtual xcb_generic_event_t* serviceSelectionTraffic () = 0;
		// Blocks until one of those windows' connections is readable, for at most timeoutMs.
		virtual void waitForSelectionTraffic (int timeoutMs) = 0;
		// The wait is over: events read meanwhile must reach their run loop dispatch.
		virtual void selectionWaitEnded () = 0;

	protected:
		~IWaitHost () = default;
	};

	// Longest text accepted from another client, in bytes.
	static constexpr uint32_t kMaxTextBytes = 1u << 20;

	void attach (xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms);

	// Takes ownership of CLIPBOARD with the text; false if the server gave it to someone else.
	bool setText (const std::string& utf8);
	// Our own text, or the owner's answer within about a second; false if there is none.
	bool getText (std::string& utf8, IWaitHost& host);

	void answerRequest (const xcb_selection_request_event_t* request);
	void selectionCleared (const xcb_selection_clear_event_t* clear);

private:
	bool requestSelection (xcb_atom_t target, std::string& data, xcb_atom_t& type, int timeoutMs, IWaitHost& host);

	xcb_connection_t* connection_ = nullptr;
	xcb_window_t window_ = XCB_NONE;
	Atoms atoms_;
	bool owns_ = false;
	std::string text_;
};

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
