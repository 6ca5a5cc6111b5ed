#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace plat::access::atk {

// A run of characters [start, end) of a text, start <= end; positions count code points.
struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const TextSpan&) const = default;
};

// The units a screen reader reads a text by, as ATK's boundary types name them.
enum class TextUnit { Char, WordStart, WordEnd, SentenceStart, SentenceEnd, LineStart, LineEnd };

// Which unit, counted from the offset's own.
enum class TextSide { Before, At, After };

// The unit of `text` at, before or after `offset` (clamped to [0, text size]), as a GTK entry or
// label gives it:
// - Char, words and sentences run from a boundary of their kind to the next one: words from the
//   start of a word (at or before the offset) to the start of the next word, or from the end of
//   a word (at or before the offset) to the next word's end; the text's ends close the first and
//   the last. Before and After are the neighbouring units, empty at the text's ends.
// - Lines are `lines`, the spans of the lines' characters without the line feed or the spaces of
//   a wrapped line's break (at least one, in order, within the text): LineStart runs from the
//   line's start to the next line's start, LineEnd from the previous line's end to the line's
//   end. The offset belongs to the first line whose span holds it, its end included.
//
// Words are runs of letters and digits ("26.00" is one: a point or comma between digits joins
// them) or of katakana; each kanji and hiragana is a word of its own. A sentence ends after
// ".", "!" or "?" followed by a space or the text's end, or after "。", "！" or "？".
TextSpan text_span(std::u32string_view text, const std::vector<TextSpan>& lines, std::size_t offset,
                   TextUnit unit, TextSide side);

// The spans of the paragraphs of `text`: the runs between line feeds ("\r\n" counts as one).
std::vector<TextSpan> paragraphs(std::u32string_view text);

}  // namespace plat::access::atk
