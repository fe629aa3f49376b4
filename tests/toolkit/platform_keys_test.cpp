// Keysyms to the characters and virtual keys that text fields receive.
#include "vstgui/lib/platform/linux/x11keys.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

using namespace VSTGUI::Platform;

namespace {

struct KeyCase
{
	uint32_t keysym;
	uint16_t state;
	bool delivered;
	int32_t character, virtualKey, modifiers;
};

TEST (X11KeyTranslation, KeysymsBecomeCharactersOrVirtualKeys)
{
	const uint16_t shift = XCB_MOD_MASK_SHIFT, control = XCB_MOD_MASK_CONTROL, alt = XCB_MOD_MASK_1;
	const KeyCase cases[] = {
	    {XKB_KEY_a, 0, true, 'a', 0, 0},          {XKB_KEY_A, shift, true, 'A', 0, 1},
	    {XKB_KEY_c, control, true, 'c', 0, 4},    {XKB_KEY_x, alt, true, 'x', 0, 2},
	    {XKB_KEY_space, 0, true, ' ', 0, 0},      {XKB_KEY_eacute, 0, true, 0xe9, 0, 0},
	    {0x10020ac, 0, true, 0x20ac, 0, 0},  // a Unicode keysym: the euro sign
	    {XKB_KEY_KP_5, 0, true, '5', 0, 0},       {XKB_KEY_BackSpace, 0, true, 0, 1, 0},
	    {XKB_KEY_Tab, 0, true, 0, 2, 0},          {XKB_KEY_ISO_Left_Tab, shift, true, 0, 2, 1},
	    {XKB_KEY_Return, 0, true, 0, 4, 0},       {XKB_KEY_KP_Enter, 0, true, 0, 18, 0},
	    {XKB_KEY_Escape, 0, true, 0, 6, 0},       {XKB_KEY_Home, 0, true, 0, 8, 0},
	    {XKB_KEY_End, shift, true, 0, 9, 1},      {XKB_KEY_Left, 0, true, 0, 10, 0},
	    {XKB_KEY_Right, 0, true, 0, 12, 0},       {XKB_KEY_Delete, 0, true, 0, 20, 0},
	    {XKB_KEY_Shift_L, shift, false, 0, 0, 1}, {XKB_KEY_F5, 0, false, 0, 0, 0},
	};
	for (const auto& c : cases)
	{
		KeyEvent event;
		EXPECT_EQ (X11::translateKeysym (c.keysym, c.state, event), c.delivered) << std::hex << c.keysym;
		if (!c.delivered)
			continue;
		EXPECT_EQ (event.character, c.character) << std::hex << c.keysym;
		EXPECT_EQ (event.virtualKey, c.virtualKey) << std::hex << c.keysym;
		EXPECT_EQ (event.modifiers, c.modifiers) << std::hex << c.keysym;
	}
}

}  // namespace
