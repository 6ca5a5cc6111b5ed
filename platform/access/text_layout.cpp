/*
 * Converts between character offsets and screen boxes by searching a layout's lines. Edges are
 * indexed from the line's start, so the start is subtracted from an offset on the way in and added
 * on the way out. Only offset_at_point() looks at the view, so a box can lie where the text is
 * scrolled away.
 */
#include "platform/access/text_layout.h"

#include <algorithm>
#include <cassert>

namespace plat::access {
namespace {

// The box from edge `from` to edge `to` of the line (from <= to <= length()).
PixelRect span_box(const ShownLine& line, std::size_t from, std::size_t to) {
    assert(from <= to && to <= line.length());
    return PixelRect{line.edges[from], line.top, line.edges[to] - line.edges[from], line.height};
}

}  // namespace

std::optional<PixelRect> character_box(const TextLayout& layout, std::size_t offset) {
    for (const ShownLine& line : layout.lines) {
        if (offset >= line.start && offset < line.end()) {
            const std::size_t i = offset - line.start;
            return span_box(line, i, i + 1);
        }
    }
    // The loop leaves out the end of a line; only the last line's end gets a box, of zero width.
    if (!layout.lines.empty() && offset == layout.lines.back().end()) {
        const ShownLine& last = layout.lines.back();
        return span_box(last, last.length(), last.length());
    }
    return std::nullopt;
}

PixelRect range_box(const TextLayout& layout, std::size_t start, std::size_t end) {
    assert(start <= end);
    PixelRect box;
    for (const ShownLine& line : layout.lines) {
        // Clips the range to the line: of 12 to 20, a line from 10 to 15 keeps 12 to 15, its edges
        // 2 to 5.
        const std::size_t from = std::max(start, line.start);
        const std::size_t to = std::min(end, line.end());
        if (from < to) {
            box = unite(box, span_box(line, from - line.start, to - line.start));
        }
    }
    return box;
}

std::optional<std::size_t> offset_at_point(const TextLayout& layout, int x, int y) {
    if (!contains(layout.view, x, y)) {
        return std::nullopt;
    }
    for (const ShownLine& line : layout.lines) {
        assert(std::is_sorted(line.edges.begin(), line.edges.end()));
        if (y < line.top || y >= line.top + line.height || x < line.edges.front()) {
            continue;
        }
        // The first edge right of x closes the character that holds it.
        const auto after = std::upper_bound(line.edges.begin(), line.edges.end(), x);
        if (after != line.edges.end()) {
            // With edges 0, 8 and 20 and x 8, the edge found is 20 at index 2, which gives start +
            // 1. The check against the first edge above keeps this index from falling below zero.
            return line.start + static_cast<std::size_t>(after - line.edges.begin() - 1);
        }
    }
    return std::nullopt;
}

}  // namespace plat::access
