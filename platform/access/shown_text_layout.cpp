#include "platform/access/shown_text_layout.h"

#include "platform/api/functions.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/controls/static_control.h"
#include "platform/window/desktop.h"

namespace plat::access {
namespace {

using window::controls::EditControl;
using window::controls::StaticControl;

std::optional<TextLayout> field_layout(HWND window, POINT origin) {
    const std::optional<EditControl::Layout> field = EditControl::layout_of(window);
    if (!field) {
        return std::nullopt;
    }
    const PixelRect area = offset(field->area, origin.x, origin.y);
    ShownLine line{0, field->edges, area.y, area.height};
    for (int& edge : line.edges) {
        edge += origin.x;
    }
    return TextLayout{{std::move(line)}, area};
}

std::optional<TextLayout> label_layout(HWND window, POINT origin) {
    const std::optional<StaticControl::Layout> label = StaticControl::layout_of(window);
    RECT client{};
    if (!label || !GetClientRect(window, &client)) {
        return std::nullopt;
    }
    TextLayout layout;
    layout.view = PixelRect{origin.x, origin.y, client.right, client.bottom};
    for (const StaticControl::Line& shown : label->lines) {
        ShownLine line{shown.start, shown.edges, origin.y + shown.top, label->line_height};
        for (int& edge : line.edges) {
            edge += origin.x;
        }
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

}  // namespace

std::optional<TextLayout> shown_text_layout(HWND window, Role role) {
    if (!window::Desktop::exists() || !IsWindow(window)) {
        return std::nullopt;
    }
    const POINT origin = window::Desktop::instance().client_to_screen(window, POINT{0, 0});
    switch (role) {
        case Role::Text:
            return field_layout(window, origin);
        case Role::Label:
            return label_layout(window, origin);
        default:
            return std::nullopt;
    }
}

}  // namespace plat::access
