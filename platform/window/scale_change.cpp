/*
 * Moves a top-level window and its descendants to a new scale, then lets the window's own
 * procedure decide its final rectangle. The size suggested to it is computed from the recorded
 * origin, and the bounds it ends up with are recorded so that the next change can tell whether
 * anything else resized it.
 */
#include "platform/window/scale_change.h"

#include <algorithm>
#include <cmath>

#include "platform/api/constants.h"
#include "platform/window/desktop.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/scale_origin.h"

namespace plat::window {
namespace {

int scale_length(int length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}

void set_scale_of_tree(Desktop& desktop, HWND handle, double scale) {
    Window* window = desktop.window(handle);
    if (!window) {
        return;
    }
    window->set_scale(scale);
    for (HWND child : window->children()) {
        set_scale_of_tree(desktop, child, scale);
    }
}

// `rect`, recorded at `from` on the window's ScaleOrigin unless the record there still holds,
// scaled to `to`.
PixelRect rescaled(Window& window, PixelRect rect, double from, double to) {
    ScaleOrigin& origin = window.scale_origin();
    const PixelRect now = window.bounds();
    // Only the size is compared, so moving the window keeps the record.
    if (origin.scale <= 0.0 || now.width != origin.laid_out.width ||
        now.height != origin.laid_out.height) {
        origin.scale = from;
        origin.rect = rect;
    }
    // A width of 101 recorded at 2.0 becomes 51 at 1.0; back at 2.0 the factor is 1 and gives 101,
    // where doubling 51 would give 102.
    const double factor = to / origin.scale;
    return {scale_length(origin.rect.x, factor), scale_length(origin.rect.y, factor),
            scale_length(origin.rect.width, factor), scale_length(origin.rect.height, factor)};
}

}  // namespace

void ScaleChange::apply(Desktop& desktop, HWND top_level, double scale) {
    Window* top = desktop.window(top_level);
    // NaN has to be refused here, since clamp would let it through.
    if (!top || top->is_child() || !std::isfinite(scale)) {
        return;
    }
    scale = std::clamp(scale, 1.0, 4.0);
    const double old_scale = top->scale();
    if (std::abs(scale - old_scale) < 1e-6) {
        return;
    }
    // The window rectangle scales as a whole, so that the window keeps its size to the eye.
    const PixelRect was = top->bounds();
    PixelRect suggested = rescaled(*top, {0, 0, was.width, was.height}, old_scale, scale);
    suggested.x = was.x;
    suggested.y = was.y;
    // Done before the send, which opens its drawing scope at the window's scale.
    set_scale_of_tree(desktop, top_level, scale);
    RECT rect = to_rect(suggested);
    const auto dpi = static_cast<WORD>(std::lround(96.0 * scale));
    desktop.send(top_level, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
    // The procedure may have destroyed the window, so the old pointer cannot be used.
    top = desktop.window(top_level);
    if (!top) {
        return;
    }
    top->scale_origin().laid_out = top->bounds();
    desktop.invalidate(top_level, nullptr, Erase::Yes);
    desktop.invalidate_frame(top_level);
}

}  // namespace plat::window
