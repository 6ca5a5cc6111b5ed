#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace plat::text {

// The one rule for access keys, which drawing (the underline), the dialog manager, the menus and
// the accessible tree all follow.
//
// In a control's or menu item's text "&&" stands for one literal "&", and the first "&" that is
// not doubled marks the character after it as the access key, as the platform's dialog manager
// reads it; later marks are dropped without effect. A lone "&" at the end marks nothing.
//
// Keys compare folded: ASCII letters in either case, and full-width Latin letters and digits
// (U+FF10-FF19, U+FF21-FF3A, U+FF41-FF5A, as an input method may type them) all fold to ASCII
// lower case and digits; every other character stands for itself.

// The index in `text` of the marked character, or none.
std::optional<std::size_t> access_key_position(std::u32string_view text);

// The folded access key of `text`, or none when it marks no character.
std::optional<char32_t> access_key(std::u32string_view text);

// Folds a typed or marked character (see above).
char32_t fold_access_key(char32_t c);

// Whether typing `typed` chooses the item or control with `text`.
bool matches_access_key(std::u32string_view text, char32_t typed);

}  // namespace plat::text
