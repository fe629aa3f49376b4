#pragma once
// Keyboard translation of the X11 frame: key codes to keysyms, keysyms to characters and
// virtual keys.
#include "../platformframe.h"
#include <cstdint>

typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace VSTGUI {
namespace Platform {
namespace X11 {

// Virtual key numbers carried in KeyEvent::virtualKey.
enum VirtualKeyCode : int32_t
{
	kVirtualNone = 0,
	kVirtualBack = 1,
	kVirtualTab = 2,
	kVirtualReturn = 4,
	kVirtualEscape = 6,
	kVirtualHome = 8,
	kVirtualEnd = 9,
	kVirtualLeft = 10,
	kVirtualUp = 11,
	kVirtualRight = 12,
	kVirtualDown = 13,
	kVirtualPageUp = 14,
	kVirtualPageDown = 15,
	kVirtualEnter = 18,  // the keypad's Enter
	kVirtualInsert = 19,
	kVirtualDelete = 20,
};

// KeyEvent::modifiers bits.
enum KeyModifierBits : int32_t
{
	kKeyShift = 1 << 0,
	kKeyAlt = 1 << 1,
	kKeyControl = 1 << 2
};

// Picks the keysym of a key code for the modifier state of the event (Shift, Caps Lock, Num Lock
// and the keyboard group in bits 13-14), the way the core keyboard mapping defines it.
uint32_t keysymForKeyCode (xcb_key_symbols_t* symbols, uint8_t keycode, uint16_t state);

// Fills `event` for a keysym and X modifier state. False for keys that produce neither a character
// nor a virtual key (modifier keys alone, function keys we do not map).
bool translateKeysym (uint32_t keysym, uint16_t state, KeyEvent& event);

// The KeyEvent::modifiers bits for an X modifier state.
int32_t keyModifiersFromState (uint16_t state);

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
