#include "x11keys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace VSTGUI {
namespace Platform {
namespace X11 {

namespace {

constexpr uint16_t kShiftMask = XCB_MOD_MASK_SHIFT;
constexpr uint16_t kLockMask = XCB_MOD_MASK_LOCK;
constexpr uint16_t kControlMask = XCB_MOD_MASK_CONTROL;
constexpr uint16_t kAltMask = XCB_MOD_MASK_1;
constexpr uint16_t kNumLockMask = XCB_MOD_MASK_2;

bool isLetter (uint32_t keysym) { return xkb_keysym_to_upper (keysym) != xkb_keysym_to_lower (keysym); }

struct VirtualKeyEntry
{
	uint32_t keysym;
	int32_t key;
};

constexpr VirtualKeyEntry kVirtualKeys[] = {
    {XKB_KEY_BackSpace, kVirtualBack},
    {XKB_KEY_Tab, kVirtualTab},
    {XKB_KEY_ISO_Left_Tab, kVirtualTab},
    {XKB_KEY_Return, kVirtualReturn},
    {XKB_KEY_KP_Enter, kVirtualEnter},
    {XKB_KEY_Escape, kVirtualEscape},
    {XKB_KEY_Home, kVirtualHome},
    {XKB_KEY_KP_Home, kVirtualHome},
    {XKB_KEY_End, kVirtualEnd},
    {XKB_KEY_KP_End, kVirtualEnd},
    {XKB_KEY_Left, kVirtualLeft},
    {XKB_KEY_KP_Left, kVirtualLeft},
    {XKB_KEY_Up, kVirtualUp},
    {XKB_KEY_KP_Up, kVirtualUp},
    {XKB_KEY_Right, kVirtualRight},
    {XKB_KEY_KP_Right, kVirtualRight},
    {XKB_KEY_Down, kVirtualDown},
    {XKB_KEY_KP_Down, kVirtualDown},
    {XKB_KEY_Prior, kVirtualPageUp},
    {XKB_KEY_KP_Prior, kVirtualPageUp},
    {XKB_KEY_Next, kVirtualPageDown},
    {XKB_KEY_KP_Next, kVirtualPageDown},
    {XKB_KEY_Insert, kVirtualInsert},
    {XKB_KEY_KP_Insert, kVirtualInsert},
    {XKB_KEY_Delete, kVirtualDelete},
    {XKB_KEY_KP_Delete, kVirtualDelete},
};

}  // namespace

int32_t keyModifiersFromState (uint16_t state)
{
	int32_t modifiers = 0;
	if (state & kShiftMask)
		modifiers |= kKeyShift;
	if (state & kAltMask)
		modifiers |= kKeyAlt;
	if (state & kControlMask)
		modifiers |= kKeyControl;
	return modifiers;
}

uint32_t keysymForKeyCode (xcb_key_symbols_t* symbols, uint8_t keycode, uint16_t state)
{
	if (!symbols)
		return 0;
	// Each group occupies two columns (unshifted, shifted); an empty group falls back to the first.
	int group = (state >> 13) & 3;
	int base = group > 0 ? 2 : 0;
	uint32_t lower = xcb_key_symbols_get_keysym (symbols, keycode, base);
	uint32_t upper = xcb_key_symbols_get_keysym (symbols, keycode, base + 1);
	if (base > 0 && lower == XCB_NO_SYMBOL && upper == XCB_NO_SYMBOL)
	{
		lower = xcb_key_symbols_get_keysym (symbols, keycode, 0);
		upper = xcb_key_symbols_get_keysym (symbols, keycode, 1);
	}
	if (upper == XCB_NO_SYMBOL)
	{
		// A single listed letter stands for both cases.
		upper = isLetter (lower) ? xkb_keysym_to_upper (lower) : lower;
		if (isLetter (lower))
			lower = xkb_keysym_to_lower (lower);
	}
	const bool shift = (state & kShiftMask) != 0;
	if ((state & kNumLockMask) && xcb_is_keypad_key (upper))
		return shift ? lower : upper;
	bool shifted = shift;
	if ((state & kLockMask) && isLetter (lower))
		shifted = !shifted;
	return shifted ? upper : lower;
}

bool translateKeysym (uint32_t keysym, uint16_t state, KeyEvent& event)
{
	event = KeyEvent{};
	event.modifiers = keyModifiersFromState (state);
	for (const auto& entry : kVirtualKeys)
	{
		if (entry.keysym == keysym)
		{
			event.virtualKey = entry.key;
			return true;
		}
	}
	const uint32_t code = xkb_keysym_to_utf32 (keysym);
	if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
		return false;
	event.character = static_cast<int32_t> (code);
	return true;
}

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
