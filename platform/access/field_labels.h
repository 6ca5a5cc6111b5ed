#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/draw/surface.h"

namespace plat::access {

// A control of one dialog as the naming rule sees it; every rectangle in the same coordinates.
struct ControlBox {
    PixelRect bounds;
    bool is_label = false;  // Static text (not an icon).
    bool is_field = false;  // An edit field.
};

// Which label names each field of a dialog: for each control, in dialog order, the index of its
// label, or none (always none for what is not a field).
//
// A field's label is the static text on its row, to its left: their vertical extents overlap and
// the label's centre lies left of the field's left edge; of several, the one nearest the field.
// A field with no such text falls back to the platform's own rule, the static text just before it
// in dialog order. The first rule matters because a dialog's order need not follow its layout (the
// calculator lists all three fields after the first label).
std::vector<std::optional<std::size_t>> field_labels(const std::vector<ControlBox>& controls);

}  // namespace plat::access
