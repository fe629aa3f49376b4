#pragma once
#include "vstguibase.h"

namespace VSTGUI {

enum CButton
{
	kLButton = 1 << 1,
	kMButton = 1 << 2,
	kRButton = 1 << 3,
	kShift = 1 << 4,
	kControl = 1 << 5,
	kAlt = 1 << 6,
	kApple = 1 << 7,
	kButton4 = 1 << 8,
	kButton5 = 1 << 9,
	kDoubleClick = 1 << 10,
};
constexpr int32 kAllButtons = kLButton | kMButton | kRButton | kButton4 | kButton5;
constexpr int32 kAllModifiers = kShift | kControl | kAlt | kApple;

// Mouse buttons, modifier keys and the double-click mark of one mouse event.
class CButtonState
{
public:
	constexpr CButtonState (int32 s = 0)
	    : state (s)
	{}
	int32 getButtonState () const { return state & kAllButtons; }
	int32 getModifierState () const { return state & kAllModifiers; }
	// Only the left button, whatever the modifiers.
	bool isLeftButton () const { return getButtonState () == kLButton; }
	bool isRightButton () const { return getButtonState () == kRButton; }
	bool isDoubleClick () const { return (state & kDoubleClick) != 0; }
	int32 operator() () const { return state; }
	int32 operator& (int32 mask) const { return state & mask; }
	int32 operator| (int32 mask) const { return state | mask; }
	CButtonState& operator|= (int32 mask)
	{
		state |= mask;
		return *this;
	}
	bool operator== (const CButtonState& o) const { return state == o.state; }
	bool operator!= (const CButtonState& o) const { return state != o.state; }

private:
	int32 state;
};

enum CMouseEventResult
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled,
	kMouseEventNotHandled,
	kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	kMouseMoveEventHandledButDontNeedMoreEvents,
};

// Virtual key codes of keyboard events.
enum VirtualKeyCode
{
	VKEY_BACK = 1,
	VKEY_TAB = 2,
	VKEY_CLEAR = 3,
	VKEY_RETURN = 4,
	VKEY_PAUSE = 5,
	VKEY_ESCAPE = 6,
	VKEY_SPACE = 7,
	VKEY_HOME = 8,
	VKEY_END = 9,
	VKEY_LEFT = 10,
	VKEY_UP = 11,
	VKEY_RIGHT = 12,
	VKEY_DOWN = 13,
	VKEY_PAGEUP = 14,
	VKEY_PAGEDOWN = 15,
	VKEY_ENTER = 18,
	VKEY_INSERT = 19,
	VKEY_DELETE = 20,
};
enum VstModifierKey
{
	MODIFIER_SHIFT = 1 << 0,
	MODIFIER_ALTERNATE = 1 << 1,
	MODIFIER_CONTROL = 1 << 2,
};

struct VstKeyCode
{
	int32 character{0};  // UTF-32 code point, 0 for none
	int32 virt{0};       // VirtualKeyCode, 0 for none
	int32 modifier{0};   // VstModifierKey bits
};

}  // namespace VSTGUI
