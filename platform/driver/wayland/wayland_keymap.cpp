/*
 * Chooses the platform's virtual key code for a key from its unshifted keysym and, failing that,
 * from its place on the keyboard. virtual_key() is the entry point: it tries Latin letters and
 * digits, then F1 to F12, then the kKeys table, and last the position in kRows. The helpers use 0
 * for "no match", which is also the final answer for an unknown key. All data is constant, so the
 * result depends on the two arguments alone.
 */
#include "platform/driver/wayland/wayland_keymap.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <string>
#include <utility>

namespace plat::driver::wayland {
namespace {

// Keys other than letters, digits and function keys, by keysym. Values are the platform's
// virtual key codes, among them some the API header does not name (keypad, OEM punctuation,
// locks).
constexpr std::array<std::pair<xkb_keysym_t, unsigned>, 78> kKeys{{
    {XKB_KEY_BackSpace, 0x08},
    {XKB_KEY_Tab, 0x09},
    {XKB_KEY_ISO_Left_Tab, 0x09},
    {XKB_KEY_Return, 0x0D},
    {XKB_KEY_KP_Enter, 0x0D},
    {XKB_KEY_Shift_L, 0x10},
    {XKB_KEY_Shift_R, 0x10},
    {XKB_KEY_Control_L, 0x11},
    {XKB_KEY_Control_R, 0x11},
    {XKB_KEY_Alt_L, 0x12},
    {XKB_KEY_Alt_R, 0x12},
    {XKB_KEY_Meta_L, 0x12},
    {XKB_KEY_Meta_R, 0x12},
    {XKB_KEY_Pause, 0x13},
    {XKB_KEY_Caps_Lock, 0x14},
    {XKB_KEY_Escape, 0x1B},
    {XKB_KEY_space, 0x20},
    {XKB_KEY_Prior, 0x21},
    {XKB_KEY_Next, 0x22},
    {XKB_KEY_End, 0x23},
    {XKB_KEY_Home, 0x24},
    {XKB_KEY_Left, 0x25},
    {XKB_KEY_Up, 0x26},
    {XKB_KEY_Right, 0x27},
    {XKB_KEY_Down, 0x28},
    {XKB_KEY_Print, 0x2C},
    {XKB_KEY_Insert, 0x2D},
    {XKB_KEY_Delete, 0x2E},
    {XKB_KEY_Super_L, 0x5B},
    {XKB_KEY_Super_R, 0x5C},
    {XKB_KEY_Menu, 0x5D},
    {XKB_KEY_KP_0, 0x60},
    {XKB_KEY_KP_1, 0x61},
    {XKB_KEY_KP_2, 0x62},
    {XKB_KEY_KP_3, 0x63},
    {XKB_KEY_KP_4, 0x64},
    {XKB_KEY_KP_5, 0x65},
    {XKB_KEY_KP_6, 0x66},
    {XKB_KEY_KP_7, 0x67},
    {XKB_KEY_KP_8, 0x68},
    {XKB_KEY_KP_9, 0x69},
    {XKB_KEY_KP_Insert, 0x60},
    {XKB_KEY_KP_End, 0x23},
    {XKB_KEY_KP_Down, 0x28},
    {XKB_KEY_KP_Next, 0x22},
    {XKB_KEY_KP_Left, 0x25},
    {XKB_KEY_KP_Begin, 0x0C},
    {XKB_KEY_KP_Right, 0x27},
    {XKB_KEY_KP_Home, 0x24},
    {XKB_KEY_KP_Up, 0x26},
    {XKB_KEY_KP_Prior, 0x21},
    {XKB_KEY_KP_Delete, 0x2E},
    {XKB_KEY_KP_Multiply, 0x6A},
    {XKB_KEY_KP_Add, 0x6B},
    {XKB_KEY_KP_Separator, 0x6C},
    {XKB_KEY_KP_Subtract, 0x6D},
    {XKB_KEY_KP_Decimal, 0x6E},
    {XKB_KEY_KP_Divide, 0x6F},
    {XKB_KEY_Num_Lock, 0x90},
    {XKB_KEY_Scroll_Lock, 0x91},
    {XKB_KEY_semicolon, 0xBA},
    {XKB_KEY_colon, 0xBA},
    {XKB_KEY_equal, 0xBB},
    {XKB_KEY_plus, 0xBB},
    {XKB_KEY_comma, 0xBC},
    {XKB_KEY_minus, 0xBD},
    {XKB_KEY_period, 0xBE},
    {XKB_KEY_slash, 0xBF},
    {XKB_KEY_grave, 0xC0},
    {XKB_KEY_at, 0xC0},
    {XKB_KEY_bracketleft, 0xDB},
    {XKB_KEY_backslash, 0xDC},
    {XKB_KEY_bracketright, 0xDD},
    {XKB_KEY_apostrophe, 0xDE},
    {XKB_KEY_asciicircum, 0xDE},
    {XKB_KEY_underscore, 0xE2},
    {XKB_KEY_ISO_Level3_Shift, 0x12},
    {XKB_KEY_KP_Space, 0x20},
}};

// Letters and digits by evdev key code (linux/input-event-codes.h): the rows of a keyboard.
struct Row {
    std::uint32_t first;  // The evdev code of the row's first key.
    // The evdev codes of a row are consecutive, so a character's index here is its code less
    // `first`.
    const char* keys;     // The row's keys, left to right.
};
constexpr std::array<Row, 4> kRows{{
    {2, "1234567890"},   // KEY_1 .. KEY_0
    {16, "QWERTYUIOP"},  // KEY_Q .. KEY_P
    {30, "ASDFGHJKL"},   // KEY_A .. KEY_L
    {44, "ZXCVBNM"},     // KEY_Z .. KEY_M
}};

// Folds both cases to the capital's code, so q and Q both give 'Q'. Accented and non-Latin letters
// fall outside the ranges and give 0.
unsigned latin_key(xkb_keysym_t sym) {
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) {
        return sym - XKB_KEY_a + 'A';
    }
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) {
        return sym - XKB_KEY_A + 'A';
    }
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) {
        return sym - XKB_KEY_0 + '0';
    }
    return 0;
}

// Names a key by what a US keyboard has in that place, whatever the layout in use.
unsigned positional_key(std::uint32_t evdev_key) {
    for (const Row& row : kRows) {
        const std::uint32_t length =
            static_cast<std::uint32_t>(std::char_traits<char>::length(row.keys));
        // Evdev 18 lies in the row that starts at 16, at index 2, and gives 'E'. The row starting
        // at 30 has nine keys, so 38 is its last and 39 belongs to no row.
        if (evdev_key >= row.first && evdev_key < row.first + length) {
            return static_cast<unsigned char>(row.keys[evdev_key - row.first]);
        }
    }
    return 0;
}

}  // namespace

// The order matters: the symbol wins over the position. On a French layout evdev 16 types a and is
// therefore 'A', not the 'Q' that its place would give.
unsigned virtual_key(xkb_keysym_t unshifted, std::uint32_t evdev_key) {
    if (const unsigned latin = latin_key(unshifted)) {
        return latin;
    }
    if (unshifted >= XKB_KEY_F1 && unshifted <= XKB_KEY_F12) {
        // The keysyms F1 to F12 are consecutive, so F5 gives 0x70 + 4 = 0x74.
        return 0x70 + (unshifted - XKB_KEY_F1);
    }
    // The search takes the first match, so a keysym should stand in the table once; several
    // keysyms may share one code, as both Shift keys do.
    for (const auto& [sym, vk] : kKeys) {
        if (sym == unshifted) {
            return vk;
        }
    }
    // Keeps shortcuts usable on layouts without Latin letters: on a Russian one evdev 46 types a
    // Cyrillic letter and still counts as 'C'. It also gives digits to a French top row, where
    // evdev 3 types é unshifted and becomes '2'.
    return positional_key(evdev_key);
}

}  // namespace plat::driver::wayland
