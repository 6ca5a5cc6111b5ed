/*
 * Pairs the edit fields of a dialog with the labels that name them, first by position, then by
 * order. field_labels() walks the controls and has label_on_row() scan the whole list for each
 * field; only when that finds nothing does the control just before the field count.
 */
#include "platform/access/field_labels.h"

#include <algorithm>

namespace plat::access {
namespace {

// Strict on both sides, so rows that only touch, such as y 0 to 10 and y 10 to 20, do not overlap.
bool rows_overlap(const PixelRect& a, const PixelRect& b) {
    return a.y < b.y + b.height && b.y < a.y + a.height;
}

bool left_of(const PixelRect& label, const PixelRect& field) {
    // A label at x 10, 40 wide, has its centre at 30 and passes for a field at x 35, although it
    // ends at 50.
    return label.x + label.width / 2 < field.x;
}

int overlap_height(const PixelRect& a, const PixelRect& b) {
    return std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
}

std::optional<std::size_t> label_on_row(const std::vector<ControlBox>& controls,
                                        const ControlBox& field) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlBox& candidate = controls[i];
        if (!candidate.is_label || !rows_overlap(candidate.bounds, field.bounds) ||
            !left_of(candidate.bounds, field.bounds)) {
            continue;
        }
        if (!best) {
            best = i;
            continue;
        }
        const PixelRect& held = controls[*best].bounds;
        const int right = candidate.bounds.x + candidate.bounds.width;
        const int held_right = held.x + held.width;
        // The greatest right edge wins, then the greater shared height; on a full tie the earlier
        // control stays.
        if (right > held_right ||
            (right == held_right &&
             overlap_height(candidate.bounds, field.bounds) > overlap_height(held, field.bounds))) {
            best = i;
        }
    }
    return best;
}

}  // namespace

std::vector<std::optional<std::size_t>> field_labels(const std::vector<ControlBox>& controls) {
    std::vector<std::optional<std::size_t>> labels(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i].is_field) {
            continue;
        }
        labels[i] = label_on_row(controls, controls[i]);
        if (!labels[i] && i > 0 && controls[i - 1].is_label) {
            labels[i] = i - 1;
        }
    }
    return labels;
}

}  // namespace plat::access
