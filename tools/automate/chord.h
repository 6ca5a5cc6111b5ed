#pragma once

// Key chords of the automation script: key names joined by "+", such as "Alt+F4" or "Shift+Tab".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/driver.h"

namespace quorvane::automate {

// One chord: the modifiers held, in the order written, and the key pressed with them (zero when
// the chord is modifiers alone).
struct Chord {
    std::vector<unsigned> modifier_keys;  // Virtual keys: VK_SHIFT, VK_CONTROL, VK_MENU.
    unsigned key = 0;                     // A virtual key, or 0.
};

// Names, case-insensitive: Shift, Ctrl, Alt; A-Z; 0-9; F1-F12; Tab, Return, Escape, Space,
// Backspace, Delete, Home, End, Left, Right, Up, Down. Nothing when a name is unknown, a name is
// empty, a modifier repeats, or more than one key that is not a modifier is named.
std::optional<Chord> parse_chord(std::string_view text);

// The text a keyboard types for the chord, as UTF-8: a letter (upper case with Shift), a digit
// (with Shift, the symbol of a US layout) or a space, when neither Ctrl nor Alt is held; empty
// for every other chord. Keys such as Return and Tab type nothing here: the platform makes their
// characters from the key itself.
std::string chord_text(const Chord& chord);

// The driver events of pressing and releasing the chord, as a keyboard gives them: each modifier
// down in order, the key down, the chord's text (when it types any), the key up, the modifiers up
// in reverse order; each event carries the modifiers held then.
std::vector<plat::driver::Event> chord_events(const Chord& chord,
                                              plat::driver::NativeWindow window);

}  // namespace quorvane::automate
