#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat::draw::classic {

// How a control or menu item treats "&" in its text.
enum class PrefixMode {
    Underline,  // "&x" shows x underlined (the access key); "&&" shows one "&".
    Hide,       // As Underline, but no underline is drawn (keyboard cues hidden).
    Literal,    // "&" is an ordinary character (SS_NOPREFIX).
};

// A text with its prefix characters removed.
struct PrefixedText {
    std::u32string shown;                  // The characters drawn.
    std::optional<std::size_t> underline;  // Index into `shown` of the access key, if any.
};

// Removes the prefix marks of `text` under `mode`: every "&" that marks a character, and one of
// each "&&". The underline is the access key's, by the rule of platform/text/access_key.h (the
// first mark counts); a trailing lone "&" is dropped.
PrefixedText strip_prefix(std::u32string_view text, PrefixMode mode);

// What a button, label or menu item reads as, to a screen reader or a test: the shown text of
// `text` under `mode`, cut at the first tab (a menu item's shortcut follows it).
// "&File\tCtrl+F" reads "File".
std::u32string read_as(std::u32string_view text, PrefixMode mode);

}  // namespace plat::draw::classic
