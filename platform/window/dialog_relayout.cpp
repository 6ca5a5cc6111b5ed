#include "platform/window/dialog_relayout.h"

#include <algorithm>
#include <memory>

#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_metrics.h"

namespace plat::window {
namespace {

struct BaseUnits {
    int width;
    int height;
};

BaseUnits units_of(const draw::Font* font) {
    return {font ? std::max(1, font->average_char_width()) : 8,
            font ? std::max(1, font->height()) : 16};
}

PixelRect to_pixels(const PixelRect& units, const BaseUnits& base) {
    return {DialogManager::mul_div(units.x, base.width, 4),
            DialogManager::mul_div(units.y, base.height, 8),
            DialogManager::mul_div(units.width, base.width, 4),
            DialogManager::mul_div(units.height, base.height, 8)};
}

bool same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// `rect` measured in the old base units, in the new ones.
PixelRect rebased(const PixelRect& rect, const BaseUnits& from, const BaseUnits& to) {
    return {DialogManager::mul_div(rect.x, to.width, from.width),
            DialogManager::mul_div(rect.y, to.height, from.height),
            DialogManager::mul_div(rect.width, to.width, from.width),
            DialogManager::mul_div(rect.height, to.height, from.height)};
}

// Whether the dialog has the size its template gave it: then a change of scale sizes it from the
// template anew.
bool templated(const DialogState& state, const Window& window) {
    const PixelRect now = window.bounds();
    return state.client_units && now.width == state.templated.width &&
           now.height == state.templated.height;
}

// The template's client size in `units` with the frame of the scale in effect, at the top-left
// corner of `place`: what the dialog would be, made afresh at this scale and text size.
PixelRect from_template(const DialogState& state, const Window& window, const PixelRect& place,
                        const BaseUnits& units) {
    const PixelRect client = to_pixels(*state.client_units, units);
    PixelRect bounds = FrameMetrics::window_for_client({0, 0, client.width, client.height},
                                                       window.style(), window.ex_style());
    bounds.x = place.x;
    bounds.y = place.y;
    return bounds;
}

// Lays the dialog out anew. A dialog that keeps its template's size takes the template's size in
// the new base units, at the top-left corner of the rectangle that `place` computes from the base
// units before and after; any other dialog takes that rectangle.
template <class Place>
void relayout(Desktop& desktop, HWND dialog, const Place& place) {
    Window* window = desktop.window(dialog);
    if (!window || !window->dialog() || window->is_child()) {
        return;
    }
    DialogState& state = *window->dialog();
    const bool sized_by_template = templated(state, *window);
    const BaseUnits old_units{std::max(1, state.base_width), std::max(1, state.base_height)};
    const std::shared_ptr<const draw::Font> old_font = window->font();
    const std::shared_ptr<const draw::Font> font =
        state.font_request ? desktop.open_font(*state.font_request) : desktop.ui_font();
    const BaseUnits units = units_of(font.get());
    state.base_width = units.width;
    state.base_height = units.height;
    window->set_font(font);

    state.icon_area = rebased(state.icon_area, old_units, units);
    const std::vector<DialogState::Item> items = state.items;
    const std::vector<HWND> children = window->children();
    for (HWND handle : children) {
        Window* child = desktop.window(handle);
        if (!child) {
            continue;
        }
        const auto item = std::find_if(items.begin(), items.end(), [handle](const auto& entry) {
            return entry.window == handle;
        });
        const bool from_template = item != items.end();
        const PixelRect was = child->bounds();
        if (child->font() == old_font) {
            child->set_font(font);
        }
        desktop.move(handle,
                     from_template && same(was, to_pixels(item->units, old_units))
                         ? to_pixels(item->units, units)
                         : rebased(was, old_units, units),
                     Repaint::No);
    }
    window = desktop.window(dialog);
    if (!window || !window->dialog()) {
        return;
    }
    const PixelRect placed = place(old_units, units);
    if (!sized_by_template) {
        desktop.move(dialog, placed, Repaint::Yes);
        return;
    }
    desktop.move(dialog, from_template(*window->dialog(), *window, placed, units), Repaint::Yes);
    if ((window = desktop.window(dialog)) && window->dialog()) {
        window->dialog()->templated = window->bounds();
    }
}

}  // namespace

void DialogRelayout::apply(Desktop& desktop, HWND dialog, const PixelRect& suggested) {
    relayout(desktop, dialog, [&](const BaseUnits&, const BaseUnits&) { return suggested; });
}

void DialogRelayout::apply_text_size(Desktop& desktop, HWND dialog) {
    relayout(desktop, dialog, [&](const BaseUnits& from, const BaseUnits& to) {
        const Window& window = *desktop.window(dialog);
        const PixelRect bounds = window.bounds();
        const PixelRect client = window.client_area();
        const PixelRect grown =
            FrameMetrics::window_for_client(rebased({0, 0, client.width, client.height}, from, to),
                                            window.style(), window.ex_style());
        return PixelRect{bounds.x, bounds.y, grown.width, grown.height};
    });
}

}  // namespace plat::window
