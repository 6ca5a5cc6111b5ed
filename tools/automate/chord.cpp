/*
 * Turns the written form of a chord into virtual keys, and a parsed chord into the driver events
 * that press and release it. parse_chord splits the text at "+" and looks each lower-cased name up
 * among the modifiers first and the other keys second, so a name put in both tables would count as
 * a modifier. chord_events works from the resulting Chord and asks chord_text for the characters,
 * if any, to send along with the key. Nothing is kept between calls. In the lookups zero means
 * that the name is not known.
 */
#include "tools/automate/chord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/api/constants.h"

namespace quorvane::automate {
namespace {

struct NamedKey {
    std::string_view name;
    unsigned key;
};

// The names must stay in lower case: key_of compares them exactly with a name that parse_chord has
// already lowered. The length is written out, so a new row needs the count raised as well.
constexpr std::array<NamedKey, 13> kNamedKeys{{
    {"tab", VK_TAB},
    {"return", VK_RETURN},
    {"escape", VK_ESCAPE},
    {"space", VK_SPACE},
    {"backspace", VK_BACK},
    {"delete", VK_DELETE},
    {"home", VK_HOME},
    {"end", VK_END},
    {"left", VK_LEFT},
    {"right", VK_RIGHT},
    {"up", VK_UP},
    {"down", VK_DOWN},
    {"menu", VK_APPS},  // The Menu (application) key, which opens a context menu.
}};

// VK_MENU is the Alt key; the name "menu" in the table above gives VK_APPS instead.
constexpr std::array<NamedKey, 3> kModifiers{{
    {"shift", VK_SHIFT},
    {"ctrl", VK_CONTROL},
    {"alt", VK_MENU},
}};

std::string lower(std::string_view text) {
    std::string result(text);
    // std::tolower is undefined for negative values other than EOF, so each byte goes in as
    // unsigned char; a UTF-8 byte above 127 may be negative as a plain char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// A function key "f1".."f12", or 0.
unsigned function_key(const std::string& name) {
    // The length limit leaves at most two digits, so the sum below cannot overflow.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f') {
        return 0;
    }
    int number = 0;
    for (char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    // The test of the first digit refuses "f01", which would otherwise pass as 1; the range
    // refuses "f13".
    if (name[1] == '0' || number < 1 || number > 12) {
        return 0;
    }
    // VK_F1 to VK_F12 are consecutive, so "f5" gives VK_F1 + 4, which is VK_F5.
    return VK_F1 + static_cast<unsigned>(number - 1);
}

// The virtual key of a name that is not a modifier, or 0.
unsigned key_of(const std::string& name) {
    // The virtual key of a letter or digit equals its upper-case ASCII code: "a" gives 0x41 and
    // "7" gives 0x37.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
            return named.key;
        }
    }
    return function_key(name);
}

unsigned modifier_of(const std::string& name) {
    for (const NamedKey& named : kModifiers) {
        if (named.name == name) {
            return named.key;
        }
    }
    return 0;
}

plat::driver::Modifier modifier_bit(unsigned modifier_key) {
    switch (modifier_key) {
        case VK_SHIFT:
            return plat::driver::Modifier::Shift;
        case VK_CONTROL:
            return plat::driver::Modifier::Ctrl;
        default:
            return plat::driver::Modifier::Alt;
    }
}

plat::driver::Event key_event(plat::driver::EventKind kind, unsigned key,
                              plat::driver::Modifiers modifiers,
                              plat::driver::NativeWindow window) {
    plat::driver::Event event;
    event.kind = kind;
    event.window = window;
    event.key = key;
    event.modifiers = modifiers;
    return event;
}

bool holds(const Chord& chord, unsigned modifier_key) {
    return std::find(chord.modifier_keys.begin(), chord.modifier_keys.end(), modifier_key) !=
           chord.modifier_keys.end();
}

}  // namespace

std::optional<Chord> parse_chord(std::string_view text) {
    Chord chord;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = text.find('+', start);
        // Without a further "+", npos as the length takes the rest of the text. An empty name, as
        // in "Ctrl+" or "a++b", is in neither table and ends the parse with nothing.
        const std::string name = lower(text.substr(start, plus == text.npos ? plus : plus - start));
        if (const unsigned modifier = modifier_of(name); modifier != 0) {
            if (holds(chord, modifier)) {
                return std::nullopt;
            }
            chord.modifier_keys.push_back(modifier);
        } else if (const unsigned key = key_of(name); key != 0 && chord.key == 0) {
            // Only the first plain key gets here; "a+b" fails at "b" because the key is already
            // set. A modifier may still follow, so "F4+Alt" parses like "Alt+F4".
            chord.key = key;
        } else {
            return std::nullopt;
        }
        if (plus == text.npos) {
            return chord;
        }
        start = plus + 1;
    }
}

std::string chord_text(const Chord& chord) {
    // Indexed by the digit itself, so ")" for 0 comes first and Shift+2 gives "@".
    constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
    if (holds(chord, VK_CONTROL) || holds(chord, VK_MENU)) {
        return "";
    }
    const bool shift = holds(chord, VK_SHIFT);
    const unsigned key = chord.key;
    if (key >= 'A' && key <= 'Z') {
        return std::string(1, static_cast<char>(shift ? key : key - 'A' + 'a'));
    }
    if (key >= '0' && key <= '9') {
        return std::string(1, shift ? kShiftedDigits[key - '0'] : static_cast<char>(key));
    }
    return key == VK_SPACE ? " " : "";
}

std::vector<plat::driver::Event> chord_events(const Chord& chord,
                                              plat::driver::NativeWindow window) {
    std::vector<plat::driver::Event> events;
    plat::driver::Modifiers held;
    for (unsigned modifier : chord.modifier_keys) {
        // The modifier joins the set before its own key-down event and leaves it before its
        // key-up. For "Ctrl+Shift+A", Shift's down event carries both modifiers, its up event only
        // Ctrl, and Ctrl's up event none.
        held |= modifier_bit(modifier);
        events.push_back(key_event(plat::driver::EventKind::KeyDown, modifier, held, window));
    }
    if (chord.key != 0) {
        events.push_back(key_event(plat::driver::EventKind::KeyDown, chord.key, held, window));
        if (std::string text = chord_text(chord); !text.empty()) {
            plat::driver::Event typed = key_event(plat::driver::EventKind::Text, 0, held, window);
            typed.text = std::move(text);
            events.push_back(std::move(typed));
        }
        events.push_back(key_event(plat::driver::EventKind::KeyUp, chord.key, held, window));
    }
    for (auto it = chord.modifier_keys.rbegin(); it != chord.modifier_keys.rend(); ++it) {
        held = held.without(modifier_bit(*it));
        events.push_back(key_event(plat::driver::EventKind::KeyUp, *it, held, window));
    }
    return events;
}

}  // namespace quorvane::automate
