/*
 * Finds the span of text around an offset in two ways. For characters, words and sentences,
 * text_span lists the ascending positions where such units start or end, and span_by_marks picks
 * the span between two neighbouring marks. For lines it uses the caller's spans, since wrapping
 * can't be told from the text. paragraphs makes such a list from line feeds alone.
 */
#include "platform/access/atk/text_boundaries.h"

#include <glib.h>

#include <algorithm>
#include <cassert>

namespace plat::access::atk {
namespace {

// How a character takes part in words: not at all, in runs of its kind, or alone.
enum class WordClass { None, Alphanumeric, Katakana, Alone };

// The script is tested first because kanji and kana count as letters too, and g_unichar_isalnum
// alone would join them into runs with Latin text.
WordClass word_class(char32_t c) {
    switch (g_unichar_get_script(c)) {
        case G_UNICODE_SCRIPT_KATAKANA:
            return WordClass::Katakana;
        case G_UNICODE_SCRIPT_HAN:
        case G_UNICODE_SCRIPT_HIRAGANA:
            return WordClass::Alone;
        default:
            return g_unichar_isalnum(c) ? WordClass::Alphanumeric : WordClass::None;
    }
}

bool is_digit(std::u32string_view text, std::size_t i) {
    return i < text.size() && g_unichar_isdigit(text[i]);
}

// The class of each character, a point or comma between two digits counting as a digit.
std::vector<WordClass> word_classes(std::u32string_view text) {
    std::vector<WordClass> classes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In "26.00" the point has a digit on each side and joins the number; in "26." nothing
        // follows it, so it stays outside the word.
        const bool mid_number = (text[i] == U'.' || text[i] == U',') && i > 0 &&
                                is_digit(text, i - 1) && is_digit(text, i + 1);
        classes[i] = mid_number ? WordClass::Alphanumeric : word_class(text[i]);
    }
    return classes;
}

// Whether characters i - 1 and i belong to one word.
bool joined(const std::vector<WordClass>& classes, std::size_t i) {
    const WordClass c = classes[i];
    return i > 0 && c == classes[i - 1] &&
           (c == WordClass::Alphanumeric || c == WordClass::Katakana);
}

// Runs one step past the last character so that a word reaching the text's end gets its end mark.
// "ab cd" gives starts 0 and 3, ends 2 and 5.
std::vector<std::size_t> word_boundaries(std::u32string_view text, TextUnit unit) {
    const std::vector<WordClass> classes = word_classes(text);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool starts = i < text.size() && classes[i] != WordClass::None && !joined(classes, i);
        const bool ends =
            i > 0 && classes[i - 1] != WordClass::None && (i == text.size() || !joined(classes, i));
        if (unit == TextUnit::WordStart ? starts : ends) {
            out.push_back(i);
        }
    }
    return out;
}

bool is_space(char32_t c) {
    return g_unichar_isspace(c) || c == U'\u3000';
}

bool ends_sentence_alone(char32_t c) {
    return c == U'。' || c == U'！' || c == U'？';
}

bool ends_sentence_before_space(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?';
}

// "Hi. Yes" gives starts 0 and 4, ends 3 and 7: the point at 2 counts because a space follows,
// while the one in "3.5" does not. Start 0 is listed even for an empty text.
std::vector<std::size_t> sentence_boundaries(std::u32string_view text, TextUnit unit) {
    std::vector<std::size_t> starts{0};
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const char32_t last = text[i - 1];
        const bool at_end = i == text.size();
        if (ends_sentence_alone(last) ||
            (ends_sentence_before_space(last) && (at_end || is_space(text[i])))) {
            ends.push_back(i);
            std::size_t next = i;
            while (next < text.size() && is_space(text[next])) {
                ++next;
            }
            // Spaces that run to the text's end start no new sentence; they stay with the last
            // one.
            if (next < text.size()) {
                starts.push_back(next);
            }
        }
    }
    // The text's last character that is not a space ends its last sentence, marked or not.
    std::size_t last = text.size();
    while (last > 0 && is_space(text[last - 1])) {
        --last;
    }
    // Skipped when the loop already marked this end, as for "Hi. ", so no position is listed
    // twice.
    if (last > 0 && (ends.empty() || ends.back() < last)) {
        ends.push_back(last);
    }
    return unit == TextUnit::SentenceStart ? starts : ends;
}

std::vector<std::size_t> boundaries(std::u32string_view text, TextUnit unit) {
    switch (unit) {
        case TextUnit::WordStart:
        case TextUnit::WordEnd:
            return word_boundaries(text, unit);
        case TextUnit::SentenceStart:
        case TextUnit::SentenceEnd:
            return sentence_boundaries(text, unit);
        // Each position is a mark, the text's size included, so a character's span is one long,
        // and empty at the very end.
        default: {
            std::vector<std::size_t> every(text.size() + 1);
            for (std::size_t i = 0; i < every.size(); ++i) {
                every[i] = i;
            }
            return every;
        }
    }
}

// From the last boundary at or before the offset to the first one after it; the text's ends close
// the span where no boundary does.
TextSpan span_at(const std::vector<std::size_t>& marks, std::size_t size, std::size_t offset) {
    // upper_bound, so an offset that lies on a mark begins its span there. With marks 0 and 3 and
    // size 5, offset 1 gives 0 to 3, and offset 3 gives 3 to 5.
    const auto after = std::upper_bound(marks.begin(), marks.end(), offset);
    const std::size_t start = after == marks.begin() ? 0 : *(after - 1);
    return {start, after == marks.end() ? size : std::max(*after, start)};
}

TextSpan span_by_marks(const std::vector<std::size_t>& marks, std::size_t size, std::size_t offset,
                       TextSide side) {
    const TextSpan at = span_at(marks, size, offset);
    // A neighbour is found by looking up an offset inside it: the position just before this span,
    // or this span's end. With those marks, Before at offset 4 looks up 2 and gives 0 to 3. The
    // tests for 0 and size come first, so start - 1 can't wrap around.
    switch (side) {
        case TextSide::Before:
            return at.start == 0 ? TextSpan{0, 0}
                                 : TextSpan{span_at(marks, size, at.start - 1).start, at.start};
        case TextSide::After:
            return at.end == size ? TextSpan{size, size}
                                  : TextSpan{at.end, span_at(marks, size, at.end).end};
        case TextSide::At:
            break;
    }
    return at;
}

// The index of the line that holds the offset: the first whose span holds it, its end included,
// else the last one that starts before it.
std::size_t line_of(const std::vector<TextSpan>& lines, std::size_t offset) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].start <= offset && offset <= lines[i].end) {
            return i;
        }
        if (lines[i].start <= offset) {
            found = i;
        }
    }
    return found;
}

TextSpan line_span(const std::vector<TextSpan>& lines, std::size_t index, TextUnit unit) {
    if (unit == TextUnit::LineStart) {
        return {lines[index].start,
                index + 1 < lines.size() ? lines[index + 1].start : lines[index].end};
    }
    return {index > 0 ? lines[index - 1].end : 0, lines[index].end};
}

TextSpan span_by_lines(const std::vector<TextSpan>& lines, std::size_t offset, TextUnit unit,
                       TextSide side) {
    assert(!lines.empty());
    const std::size_t index = line_of(lines, offset);
    const TextSpan at = line_span(lines, index, unit);
    switch (side) {
        case TextSide::Before:
            return index == 0 ? TextSpan{0, 0} : line_span(lines, index - 1, unit);
        case TextSide::After:
            // Past the last line the answer is an empty span at its end.
            return index + 1 == lines.size() ? TextSpan{at.end, at.end}
                                             : line_span(lines, index + 1, unit);
        case TextSide::At:
            break;
    }
    return at;
}

}  // namespace

TextSpan text_span(std::u32string_view text, const std::vector<TextSpan>& lines, std::size_t offset,
                   TextUnit unit, TextSide side) {
    // Clamped first: the code below takes the offset to be within the text.
    offset = std::min(offset, text.size());
    if (unit == TextUnit::LineStart || unit == TextUnit::LineEnd) {
        return span_by_lines(lines, offset, unit, side);
    }
    return span_by_marks(boundaries(text, unit), text.size(), offset, side);
}

std::vector<TextSpan> paragraphs(std::u32string_view text) {
    std::vector<TextSpan> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            // In "ab\r\ncd" the line feed at 3 closes 0 to 2, leaving out the carriage return, and
            // the next paragraph is 4 to 6. Testing i > start first keeps i - 1 from wrapping at
            // 0.
            const bool crlf = i > start && text[i - 1] == U'\r';
            out.push_back({start, crlf ? i - 1 : i});
            start = i + 1;
        }
    }
    // Added even when empty, so the result has at least one span, as the line units need; a text
    // ending in a line feed gets an empty last paragraph.
    out.push_back({start, text.size()});
    return out;
}

}  // namespace plat::access::atk
