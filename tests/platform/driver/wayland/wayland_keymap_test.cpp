#include "platform/driver/wayland/wayland_keymap.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace plat::driver::wayland::test {
namespace {

struct KeyCase {
    const char* what;
    xkb_keysym_t unshifted;
    std::uint32_t evdev;
    unsigned vk;
};

class KeymapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeymapTest, GivesThePlatformsVirtualKey) {
    EXPECT_EQ(virtual_key(GetParam().unshifted, GetParam().evdev), GetParam().vk);
}

// evdev codes: KEY_A 30, KEY_Q 16, KEY_1 2, KEY_0 11, KEY_M 50, KEY_ENTER 28, KEY_F1 59.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeymapTest,
    ::testing::Values(
        KeyCase{"LowerLetter", XKB_KEY_a, 30, 'A'}, KeyCase{"UpperLetter", XKB_KEY_Q, 16, 'Q'},
        KeyCase{"Digit", XKB_KEY_1, 2, '1'},
        // A French layout's unshifted top row is punctuation; the key is still the digit's.
        KeyCase{"DigitByPlace", XKB_KEY_ampersand, 2, '1'},
        KeyCase{"ZeroByPlace", XKB_KEY_agrave, 11, '0'},
        // A Cyrillic layout's letter: the letter of the same place on a Latin keyboard.
        KeyCase{"CyrillicByPlace", XKB_KEY_Cyrillic_ef, 30, 'A'},
        KeyCase{"LastRowByPlace", XKB_KEY_Cyrillic_softsign, 50, 'M'},
        KeyCase{"Return", XKB_KEY_Return, 28, 0x0D},
        KeyCase{"KeypadEnter", XKB_KEY_KP_Enter, 96, 0x0D}, KeyCase{"Tab", XKB_KEY_Tab, 15, 0x09},
        KeyCase{"ShiftTab", XKB_KEY_ISO_Left_Tab, 15, 0x09},
        KeyCase{"Escape", XKB_KEY_Escape, 1, 0x1B}, KeyCase{"Space", XKB_KEY_space, 57, 0x20},
        KeyCase{"F1", XKB_KEY_F1, 59, 0x70}, KeyCase{"F12", XKB_KEY_F12, 88, 0x7B},
        KeyCase{"LeftAlt", XKB_KEY_Alt_L, 56, 0x12},
        KeyCase{"RightControl", XKB_KEY_Control_R, 97, 0x11},
        KeyCase{"Shift", XKB_KEY_Shift_L, 42, 0x10}, KeyCase{"Menu", XKB_KEY_Menu, 127, 0x5D},
        KeyCase{"Delete", XKB_KEY_Delete, 111, 0x2E}, KeyCase{"Home", XKB_KEY_Home, 102, 0x24},
        KeyCase{"Down", XKB_KEY_Down, 108, 0x28}, KeyCase{"Keypad7", XKB_KEY_KP_7, 71, 0x67},
        KeyCase{"KeypadHomeWithoutNumLock", XKB_KEY_KP_Home, 71, 0x24},
        KeyCase{"Comma", XKB_KEY_comma, 51, 0xBC}, KeyCase{"Minus", XKB_KEY_minus, 12, 0xBD},
        // Nothing known: no virtual key, whatever the place (KEY_F13 183).
        KeyCase{"Unknown", XKB_KEY_F13, 183, 0}, KeyCase{"NoSymbol", XKB_KEY_NoSymbol, 0, 0}),
    [](const auto& case_info) { return std::string(case_info.param.what); });

}  // namespace
}  // namespace plat::driver::wayland::test
