/*
 * Splits text into lines given as ranges of the original string, so callers can map positions
 * back. break_lines cuts at line feeds and, when wrapping, hands each non-empty paragraph to
 * break_paragraph, which fills lines greedily up to the width.
 */
#include "platform/draw/classic/text_lines.h"

#include <algorithm>

namespace plat::draw::classic {
namespace {

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not begin a line.
bool is_closing(char32_t c) {
    constexpr std::u32string_view kClosing =
        U")]},.:;!?、。，．）」』】〕〉》！？ー・ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Whether a line may end between text[i - 1] and text[i].
bool may_break_before(std::u32string_view text, std::size_t i) {
    if (i == 0 || i >= text.size() || is_closing(text[i])) {
        return false;
    }
    const char32_t before = text[i - 1];
    // A break follows a space or a CJK character, or precedes a CJK character unless "(" comes
    // before it.
    return before == U' ' || is_cjk(before) || (is_cjk(text[i]) && before != U'(');
}

// Breaks one paragraph (no line feeds) starting at `offset` of the whole text.
void break_paragraph(const Font& font, std::u32string_view text, std::size_t offset, int width,
                     std::vector<TextLine>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + 1;
        std::size_t last_break = start;
        while (end < text.size()) {
            if (may_break_before(text, end)) {
                // Width is measured only at possible breaks, and includes a space just before the
                // break.
                if (font.text_width(text.substr(start, end - start)) > width) {
                    break;
                }
                last_break = end;
            }
            ++end;
        }
        if (end < text.size() || font.text_width(text.substr(start)) > width) {
            // Falls back to the last break that fitted. If none did, the line keeps its overlong
            // word up to the next break or the end, so each round advances.
            end = last_break > start ? last_break : end;
        }
        std::size_t shown_end = end;
        // Spaces around a break belong to neither line, which keeps them out of the alignment.
        while (shown_end > start && text[shown_end - 1] == U' ') {
            --shown_end;
        }
        lines.push_back(TextLine{offset + start, shown_end - start});
        start = end;
        while (start < text.size() && text[start] == U' ') {
            ++start;
        }
    }
}

}  // namespace

std::vector<TextLine> break_lines(const Font& font, std::u32string_view text, int width,
                                  TextWrap wrap) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find(U'\n', start);
        std::size_t end = feed == std::u32string_view::npos ? text.size() : feed;
        // Taken before a carriage return is trimmed, so the next paragraph starts after the line
        // feed.
        const std::size_t next = end + 1;
        if (end > start && text[end - 1] == U'\r') {
            --end;
        }
        const std::u32string_view paragraph = text.substr(start, end - start);
        // An empty paragraph still makes a line: "a\n" gives two, and an empty text one.
        if (wrap == TextWrap::None || paragraph.empty()) {
            lines.push_back(TextLine{start, paragraph.size()});
        } else {
            break_paragraph(font, paragraph, start, width, lines);
        }
        if (feed == std::u32string_view::npos) {
            break;
        }
        start = next;
    }
    return lines;
}

}  // namespace plat::draw::classic
