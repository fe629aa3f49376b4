#pragma once
// Timers of the toolkit on the UI thread: WM_TIMER messages of a message-only window of ours,
// since Windows hosts offer no run loop interface.
#include "../platformframe.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

class Win32TimerHost final : public ITimerHost
{
public:
	Win32TimerHost ();
	~Win32TimerHost () override;  // kills the timers still running and destroys the window

	uint64_t addTimer (uint32_t intervalMs, std::function<void ()> callback) override;
	void removeTimer (uint64_t id) override;
	size_t timerCount () const { return timers_.size (); }
	HWND window () const { return window_; }

private:
	static LRESULT CALLBACK windowProc (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
	void fire (uint64_t id);

	HWND window_ = nullptr;
	std::map<uint64_t, std::function<void ()>> timers_;
};

// The frames share one timer host: the first frame opened installs it (unless a host is already
// installed), the last frame closed removes it.
void acquireTimerHost ();
void releaseTimerHost ();

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
