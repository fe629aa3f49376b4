#pragma once
// Boundary between the portable toolkit (CFrame, timers) and the windowing system part.
// Plain types only, so either side builds without the other.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Steinberg {
class IPlugFrame;
}

namespace VSTGUI {
namespace Platform {

class IGraphicsDevice;

struct Rect
{
	double left = 0, top = 0, right = 0, bottom = 0;
};

// Button and modifier bits, the values of CButtonState: kLButton 1<<1, kMButton 1<<2,
// kRButton 1<<3, kShift 1<<4, kControl 1<<5, kAlt 1<<6, kApple 1<<7, kButton4 1<<8, kButton5 1<<9,
// kDoubleClick 1<<10.
struct KeyEvent
{
	int32_t character = 0;   // UTF-32 code point, 0 for none
	int32_t virtualKey = 0;  // VirtualKey values: kBack 1, kTab 2, kReturn 4, kEscape 6, kLeft 10,
	                         // kRight 12, kDelete 20, kHome 8, kEnd 9
	int32_t modifiers = 0;   // bit 0 shift, 1 alt, 2 control
};

// Implemented by CFrame: what the platform window delivers, in window pixel coordinates.
class IFrameCallback
{
public:
	virtual ~IFrameCallback () = default;
	// The device draws in window pixels; CFrame applies its zoom.
	virtual void platformDraw (IGraphicsDevice& device, const Rect& dirtyPixels) = 0;
	virtual void platformMouseDown (double x, double y, int32_t buttons) = 0;
	virtual void platformMouseUp (double x, double y, int32_t buttons) = 0;
	virtual void platformMouseMoved (double x, double y, int32_t buttons) = 0;
	virtual void platformMouseWheel (double x, double y, float distance, int32_t buttons) = 0;
	virtual bool platformKeyDown (const KeyEvent& key) = 0;
	virtual void platformFocusChanged (bool focused) = 0;
	virtual void platformMouseExited () {}  // the pointer left the window
};

// Implemented per platform; created by CFrame::open, destroyed by CFrame::close.
class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () = default;              // unregisters everything it registered with the run loop
	virtual void invalidate (const Rect& pixels) = 0;  // schedule a redraw (expose) of that area
	virtual bool resize (
	    double widthPixels,
	    double
	        heightPixels) = 0;  // the window itself; VST3Editor asks the host through IPlugFrame::resizeView separately
	virtual bool setClipboardText (const std::string& utf8) = 0;  // takes ownership of CLIPBOARD
	virtual bool getClipboardText (std::string& utf8) = 0;        // bounded wait (~1 s); false if none
};

// Timers run on the host's run loop (never a thread of ours).
class ITimerHost
{
public:
	virtual ~ITimerHost () = default;
	virtual uint64_t addTimer (uint32_t intervalMs, std::function<void ()> callback) = 0;  // 0 on failure
	virtual void removeTimer (uint64_t id) = 0;
};

// Factory of the platform part: nullptr when the type is not supported or the window cannot be made
// (no display, bad parent). platformType is the VST 3 platform type string; parent is the host's
// window of that type.
std::unique_ptr<IPlatformFrame> createPlatformFrame (IFrameCallback* callback, void* parent, const char* platformType,
                                                     Steinberg::IPlugFrame* plugFrame, double widthPixels,
                                                     double heightPixels);
bool isPlatformTypeSupported (const char* platformType);
// The VST 3 platform type of this platform's windows, used when the caller names none.
const char* defaultPlatformType ();

// The timer host of the open editors: installed by the platform part while at least one frame is
// open (from what the host offers for it); nullptr otherwise. Tests may install their own (e.g. a
// manual one they tick by hand).
ITimerHost* timerHost ();
void setTimerHost (ITimerHost* host);

}  // namespace Platform
}  // namespace VSTGUI
