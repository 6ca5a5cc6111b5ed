/*
 * Turns key names into press and release steps by looking each name up in one fixed table, which
 * both public functions reach through the same lookup, so a key must be in that table before a
 * chord or a text can use it.
 */
#include "tests/lanes/keys.h"

#include <linux/input-event-codes.h>

#include <map>

namespace quorvane::test {
namespace {

// Keysyms from X11/keysymdef.h; a digit's or letter's keysym is its ASCII code.
const std::map<std::string, Key>& key_table() {
    static const std::map<std::string, Key> table{
        {"Tab", {0xFF09, KEY_TAB}},
        {"Return", {0xFF0D, KEY_ENTER}},
        {"Escape", {0xFF1B, KEY_ESC}},
        {"space", {0x0020, KEY_SPACE}},
        {"F1", {0xFFBE, KEY_F1}},
        {"F4", {0xFFC1, KEY_F4}},
        {"alt", {0xFFE9, KEY_LEFTALT}},
        {"0", {'0', KEY_0}},
        {"1", {'1', KEY_1}},
        {"2", {'2', KEY_2}},
        {"3", {'3', KEY_3}},
        {"4", {'4', KEY_4}},
        {"5", {'5', KEY_5}},
        {"6", {'6', KEY_6}},
        {"7", {'7', KEY_7}},
        {"8", {'8', KEY_8}},
        {"9", {'9', KEY_9}},
        {"a", {'a', KEY_A}},
    };
    return table;
}

// The match is exact and case-sensitive: "alt" is found, "Alt" and an empty name are not.
std::optional<Key> key_named(const std::string& name) {
    const auto found = key_table().find(name);
    return found != key_table().end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace

std::optional<std::vector<KeyStep>> chord_steps(const std::string& chord) {
    std::vector<Key> modifiers;
    std::string rest = chord;
    // Each pass cuts the name before the first plus off `rest`: "alt+F4" leaves alt in `modifiers`
    // and "F4" in `rest`. Any name in the table may stand as a modifier.
    for (std::size_t plus = rest.find('+'); plus != std::string::npos; plus = rest.find('+')) {
        const auto modifier = key_named(rest.substr(0, plus));
        if (!modifier) {
            return std::nullopt;
        }
        modifiers.push_back(*modifier);
        rest = rest.substr(plus + 1);
    }
    // A chord that is empty or ends in a plus leaves an empty name here, and so gives nothing.
    const auto key = key_named(rest);
    if (!key) {
        return std::nullopt;
    }
    std::vector<KeyStep> steps;
    for (const Key& modifier : modifiers) {
        steps.push_back({modifier, true});
    }
    steps.push_back({*key, true});
    steps.push_back({*key, false});
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        steps.push_back({*modifier, false});
    }
    return steps;
}

std::optional<std::vector<KeyStep>> text_steps(const std::string& text) {
    std::vector<KeyStep> steps;
    for (const char c : text) {
        // The character itself is the name, so a blank fails: the table lists it as "space". Empty
        // text gives an empty list, not nothing.
        const auto key = key_named(std::string(1, c));
        if (!key) {
            return std::nullopt;
        }
        steps.push_back({*key, true});
        steps.push_back({*key, false});
    }
    return steps;
}

}  // namespace quorvane::test
