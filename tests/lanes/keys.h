#pragma once

// The keys that the lanes press, named as the tests name them ("Tab", "alt+space", "1"), in the
// two forms that compositors take them: an X keysym (mutter's remote desktop) and a Linux input
// key code (KWin's fake input).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {

struct Key {
    std::uint32_t keysym = 0;
    std::uint32_t code = 0;  // linux/input-event-codes.h
};

// One step of a chord: a key going down or up.
struct KeyStep {
    Key key;
    bool press = false;
};

// A chord's steps: each modifier down in order, the key down and up, the modifiers up in reverse
// order. Nothing when a name is not in the table.
std::optional<std::vector<KeyStep>> chord_steps(const std::string& chord);

// The steps that type `text` (characters that the table knows: digits, lower-case letters),
// each character a press and a release. Nothing when one is unknown.
std::optional<std::vector<KeyStep>> text_steps(const std::string& text);

}  // namespace quorvane::test
