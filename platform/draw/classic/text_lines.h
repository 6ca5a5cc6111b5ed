#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/draw/classic/static_text.h"
#include "platform/draw/font.h"

namespace plat::draw::classic {

// A line of a text broken for display: [start, start + length) of the text.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Breaks `text` into lines no wider than `width` pixels where possible. Line feeds always break
// ("\r\n" counts as one). With TextWrap::Word, lines also break after spaces and before or after
// CJK characters, except before closing punctuation; spaces at a break are dropped; a word wider
// than the line stays whole on its own line (the caller clips it). With TextWrap::None only line
// feeds break.
std::vector<TextLine> break_lines(const Font& font, std::u32string_view text, int width,
                                  TextWrap wrap);

}  // namespace plat::draw::classic
