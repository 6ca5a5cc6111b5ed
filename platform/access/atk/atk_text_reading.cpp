#include "platform/access/atk/atk_text_reading.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/access/atk/text_boundaries.h"

namespace plat::access::atk {
namespace {

struct UnitMap {
    AtkTextBoundary boundary;
    TextUnit unit;
};

constexpr UnitMap kUnits[] = {
    {ATK_TEXT_BOUNDARY_CHAR, TextUnit::Char},
    {ATK_TEXT_BOUNDARY_WORD_START, TextUnit::WordStart},
    {ATK_TEXT_BOUNDARY_WORD_END, TextUnit::WordEnd},
    {ATK_TEXT_BOUNDARY_SENTENCE_START, TextUnit::SentenceStart},
    {ATK_TEXT_BOUNDARY_SENTENCE_END, TextUnit::SentenceEnd},
    {ATK_TEXT_BOUNDARY_LINE_START, TextUnit::LineStart},
    {ATK_TEXT_BOUNDARY_LINE_END, TextUnit::LineEnd},
};

// What a string of a granularity runs over: from its unit's start to the next one's.
struct GranularityMap {
    AtkTextGranularity granularity;
    TextUnit unit;
};

constexpr GranularityMap kGranularities[] = {
    {ATK_TEXT_GRANULARITY_CHAR, TextUnit::Char},
    {ATK_TEXT_GRANULARITY_WORD, TextUnit::WordStart},
    {ATK_TEXT_GRANULARITY_SENTENCE, TextUnit::SentenceStart},
    {ATK_TEXT_GRANULARITY_LINE, TextUnit::LineStart},
    // Paragraphs are read as lines of paragraphs (see text_of_unit).
    {ATK_TEXT_GRANULARITY_PARAGRAPH, TextUnit::LineStart},
};

const AccessibleNode* text_node(AtkText* text) {
    return node_of(ATK_OBJECT(text));
}

std::optional<TextLayout> layout_of(AtkText* text) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    return program ? program->text_layout(id_of(ATK_OBJECT(text))) : std::nullopt;
}

// The lines of the node's text as its control shows them, within the text; one line of the
// whole text when the control shows none.
std::vector<TextSpan> lines_of(AtkText* text, const std::u32string& shown) {
    std::vector<TextSpan> lines;
    if (const std::optional<TextLayout> layout = layout_of(text)) {
        for (const ShownLine& line : layout->lines) {
            const std::size_t start = std::min(line.start, shown.size());
            if (!lines.empty() && start < lines.back().end) {
                break;  // Lines are in the text's order; a layout that says otherwise is cut.
            }
            lines.push_back({start, std::min(line.end(), shown.size())});
        }
    }
    if (lines.empty()) {
        lines.push_back({0, shown.size()});
    }
    return lines;
}

// Which lines the line units count: the lines as the control shows them, or the paragraphs.
enum class LineSource { Shown, Paragraphs };

// The span of `unit` on `side` of `offset`, as a new UTF-8 string with its offsets; an empty
// string at 0 for a node that is gone.
gchar* text_of_unit(AtkText* text, gint offset, TextUnit unit, TextSide side, LineSource source,
                    gint* start, gint* end) {
    const AccessibleNode* n = text_node(text);
    if (!n) {
        *start = *end = 0;
        return g_strdup("");
    }
    const std::u32string& shown = n->text;
    const bool by_lines = unit == TextUnit::LineStart || unit == TextUnit::LineEnd;
    std::vector<TextSpan> lines;
    if (by_lines) {
        lines = source == LineSource::Paragraphs ? paragraphs(shown) : lines_of(text, shown);
    }
    const TextSpan span =
        text_span(shown, lines, static_cast<std::size_t>(std::max(offset, 0)), unit, side);
    *start = static_cast<gint>(span.start);
    *end = static_cast<gint>(span.end);
    return utf8_of(shown, *start, *end);
}

gchar* text_by_boundary(AtkText* text, gint offset, AtkTextBoundary boundary, TextSide side,
                        gint* start, gint* end) {
    for (const UnitMap& entry : kUnits) {
        if (entry.boundary == raw_value(boundary)) {
            return text_of_unit(text, offset, entry.unit, side, LineSource::Shown, start, end);
        }
    }
    *start = *end = -1;
    return nullptr;
}

gchar* get_text_before_offset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start,
                              gint* end) {
    return text_by_boundary(text, offset, boundary, TextSide::Before, start, end);
}

gchar* get_text_at_offset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start,
                          gint* end) {
    return text_by_boundary(text, offset, boundary, TextSide::At, start, end);
}

gchar* get_text_after_offset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start,
                             gint* end) {
    return text_by_boundary(text, offset, boundary, TextSide::After, start, end);
}

gchar* get_string_at_offset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                            gint* end) {
    for (const GranularityMap& entry : kGranularities) {
        if (entry.granularity == raw_value(granularity)) {
            const LineSource source = entry.granularity == ATK_TEXT_GRANULARITY_PARAGRAPH
                                          ? LineSource::Paragraphs
                                          : LineSource::Shown;
            return text_of_unit(text, offset, entry.unit, TextSide::At, source, start, end);
        }
    }
    *start = *end = -1;
    return nullptr;
}

// A box on the screen in the coordinates `coords` asks for; none when they cannot be given.
std::optional<PixelRect> in_coordinates(AtkText* text, PixelRect box, int coords) {
    const std::optional<ScreenPoint> origin = coordinate_origin(ATK_OBJECT(text), coords);
    if (!origin) {
        return std::nullopt;
    }
    return offset(box, -origin->x, -origin->y);
}

void get_character_extents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                           AtkCoordType coords) {
    *x = *y = *width = *height = -1;
    const AccessibleNode* n = text_node(text);
    const std::optional<TextLayout> layout = layout_of(text);
    if (!n || !layout || offset < 0 || static_cast<std::size_t>(offset) > n->text.size()) {
        return;
    }
    const std::optional<PixelRect> box = character_box(*layout, static_cast<std::size_t>(offset));
    const std::optional<PixelRect> out =
        box ? in_coordinates(text, *box, raw_value(coords)) : std::nullopt;
    if (out) {
        *x = out->x;
        *y = out->y;
        *width = out->width;
        *height = out->height;
    }
}

void get_range_extents(AtkText* text, gint start, gint end, AtkCoordType coords,
                       AtkTextRectangle* rect) {
    *rect = AtkTextRectangle{-1, -1, -1, -1};
    const AccessibleNode* n = text_node(text);
    const std::optional<TextLayout> layout = layout_of(text);
    if (!n || !layout) {
        return;
    }
    // A reversed range is the same range; both ends are clamped to the text.
    const auto size = static_cast<gint>(n->text.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    const gint from = std::min(start, end);
    const gint to = std::max(start, end);
    const PixelRect box =
        range_box(*layout, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    if (const std::optional<PixelRect> out = in_coordinates(text, box, raw_value(coords));
        out && !is_empty(box)) {
        *rect = AtkTextRectangle{out->x, out->y, out->width, out->height};
    }
}

// A coordinate plus an origin, or none when the sum leaves the range of int.
std::optional<int> on_screen(gint value, int origin) {
    const std::int64_t sum = std::int64_t{value} + origin;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(sum);
}

gint get_offset_at_point(AtkText* text, gint x, gint y, AtkCoordType coords) {
    const AccessibleNode* n = text_node(text);
    const std::optional<ScreenPoint> origin =
        coordinate_origin(ATK_OBJECT(text), raw_value(coords));
    const std::optional<TextLayout> layout = layout_of(text);
    if (!n || !origin || !layout) {
        return -1;
    }
    const std::optional<int> screen_x = on_screen(x, origin->x);
    const std::optional<int> screen_y = on_screen(y, origin->y);
    if (!screen_x || !screen_y) {
        return -1;
    }
    const std::optional<std::size_t> found = offset_at_point(*layout, *screen_x, *screen_y);
    return found && *found < n->text.size() ? static_cast<gint>(*found) : -1;
}

}  // namespace

void add_text_reading(AtkTextIface* iface) {
    iface->get_text_before_offset = get_text_before_offset;
    iface->get_text_at_offset = get_text_at_offset;
    iface->get_text_after_offset = get_text_after_offset;
    iface->get_string_at_offset = get_string_at_offset;
    iface->get_character_extents = get_character_extents;
    iface->get_range_extents = get_range_extents;
    iface->get_offset_at_point = get_offset_at_point;
}

}  // namespace plat::access::atk
