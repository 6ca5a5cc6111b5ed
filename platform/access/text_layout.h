#pragma once

#include <cassert>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/base/pixel_rect.h"

namespace plat::access {

// One line of a shown text, in screen pixels: the characters [start, start + length()) of the
// text, where edges[i] is the x of the left edge of character start + i and the last edge is the
// x where the line ends. The edges never decrease, and there is always at least one.
struct ShownLine {
    std::size_t start = 0;
    std::vector<int> edges{0};
    int top = 0;
    int height = 0;

    std::size_t length() const {
        assert(!edges.empty());
        return edges.size() - 1;
    }
    std::size_t end() const { return start + length(); }
};

// Where the characters of a field or a label are shown: its lines from top to bottom, in the
// text's order and not overlapping (a field has one), and the part of the screen where the text
// can be seen (a field's text area, out of which the characters scrolled away lie). Characters
// between two lines (the line feed, the spaces at a wrapped line's break) have no place.
struct TextLayout {
    std::vector<ShownLine> lines;
    PixelRect view;
};

// The box of character `offset`, or at the end of the last line the caret's place there (no
// wider than zero pixels); none for a character that is not shown on any line.
std::optional<PixelRect> character_box(const TextLayout& layout, std::size_t offset);

// The box around the characters [start, end) (start <= end), empty when none of them is shown.
PixelRect range_box(const TextLayout& layout, std::size_t start, std::size_t end);

// The character whose box holds the screen point, which must lie in the view; none elsewhere.
std::optional<std::size_t> offset_at_point(const TextLayout& layout, int x, int y);

}  // namespace plat::access
