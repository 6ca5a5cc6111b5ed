#include "platform/window/compositor.h"

#include "platform/api/constants.h"
#include "platform/draw/scale_scope.h"
#include "platform/window/desktop.h"
#include "platform/window/device_context.h"
#include "platform/window/system_colors.h"

namespace plat::window {

Compositor::Compositor(Desktop& desktop) : desktop_(desktop) {}

Compositor::~Compositor() = default;

void Compositor::invalidate(HWND handle, const PixelRect* client_area, Erase erase) {
    Window* target = desktop_.window(handle);
    if (!target) {
        return;
    }
    const PixelRect client = target->client_area();
    const PixelRect whole{0, 0, client.width, client.height};
    const PixelRect area = client_area ? intersect(*client_area, whole) : whole;
    if (is_empty(area)) {
        return;
    }
    target->update_ = unite(target->update_, area);
    target->erase_pending_ = target->erase_pending_ || erase == Erase::Yes;
    for (HWND child : target->children_) {
        const PixelRect child_bounds = desktop_.window(child)->bounds_;
        const PixelRect overlap = intersect(area, child_bounds);
        if (!is_empty(overlap)) {
            const PixelRect in_child = offset(overlap, -child_bounds.x, -child_bounds.y);
            invalidate(child, &in_child, erase);
        }
    }
}

void Compositor::invalidate_under(HWND child) {
    Window* target = desktop_.window(child);
    if (!target || !target->is_child()) {
        return;
    }
    const PixelRect area = target->bounds_;
    invalidate(target->parent_, &area, Erase::Yes);
}

void Compositor::invalidate_frame(HWND handle) {
    if (Window* top = desktop_.window(desktop_.top_level_of(handle))) {
        top->frame_pending_ = true;
    }
}

void Compositor::validate(HWND handle) {
    if (Window* target = desktop_.window(handle)) {
        target->update_ = {};
        target->erase_pending_ = false;
    }
}

bool Compositor::needs_paint(HWND handle) const {
    const Window* target = desktop_.window(handle);
    return target && !is_empty(target->update_);
}

HWND Compositor::next_to_paint() const {
    for (HWND top : desktop_.top_levels()) {
        if (desktop_.window(top)->is_visible()) {
            if (HWND found = next_to_paint_under(top)) {
                return found;
            }
        }
    }
    return nullptr;
}

HWND Compositor::next_to_paint_under(HWND handle) const {
    const Window& current = *desktop_.window(handle);
    if (!is_empty(current.update_)) {
        return handle;
    }
    for (HWND child : current.children_) {
        if (desktop_.window(child)->is_visible()) {
            if (HWND found = next_to_paint_under(child)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Compositor::ensure_surface(Window& top) {
    if (top.surface_.width != top.bounds_.width || top.surface_.height != top.bounds_.height) {
        top.surface_ = draw::Surface(top.bounds_.width, top.bounds_.height,
                                     system_pixel(desktop_.colors(), COLOR_BTNFACE));
        top.frame_pending_ = true;
    }
}

HDC Compositor::make_context(HWND handle, PixelRect clip_in_client) {
    Window* target = desktop_.window(handle);
    Window* top = desktop_.window(desktop_.top_level_of(handle));
    if (!target || !top) {
        return nullptr;
    }
    ensure_surface(*top);
    const POINT at = desktop_.offset_in_top_level(handle);
    const PixelRect client = target->client_area();
    const int origin_x = at.x + client.x;
    const int origin_y = at.y + client.y;
    PixelRect clip = offset(clip_in_client, origin_x, origin_y);
    for (Window* current = target; current; current = desktop_.window(current->parent_)) {
        const POINT current_at = desktop_.offset_in_top_level(current->handle_);
        clip = intersect(clip, offset(current->client_area(), current_at.x, current_at.y));
    }
    const HDC dc = contexts_.insert(
        std::make_unique<DeviceContext>(handle, &top->surface_, clip, origin_x, origin_y));
    open_contexts_.push_back(dc);
    return dc;
}

HDC Compositor::begin_paint(HWND handle, PAINTSTRUCT& paint) {
    Window* target = desktop_.window(handle);
    if (!target) {
        return nullptr;
    }
    const PixelRect area = target->update_;
    const bool erase = target->erase_pending_;
    validate(handle);
    const HDC dc = make_context(handle, area);
    paint.hdc = dc;
    paint.rcPaint = to_rect(area);
    paint.fErase = FALSE;
    if (erase && dc) {
        paint.fErase =
            desktop_.send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    return dc;
}

void Compositor::end_paint(const PAINTSTRUCT& paint) {
    release_dc(paint.hdc);
}

HDC Compositor::get_dc(HWND handle) {
    Window* target = desktop_.window(handle);
    if (!target) {
        return nullptr;
    }
    const PixelRect client = target->client_area();
    return make_context(handle, PixelRect{0, 0, client.width, client.height});
}

void Compositor::release_dc(HDC dc) {
    DeviceContext* context = contexts_.get(dc);
    if (!context) {
        return;
    }
    if (Window* top = desktop_.window(desktop_.top_level_of(context->window()))) {
        top->present_pending_ = true;
    }
    std::erase(open_contexts_, dc);
    contexts_.remove(dc);
}

void Compositor::update(HWND handle) {
    if (!needs_paint(handle) || !desktop_.is_shown(handle)) {
        return;
    }
    desktop_.send(handle, WM_PAINT, 0, 0);
    validate(handle);
}

void Compositor::paint_frame(HWND top_level) {
    Window* top = desktop_.window(top_level);
    const draw::ScaleScope scope(top->scale());
    ensure_surface(*top);
    top->frame_pending_ = false;
    // Under a window manager, the title is where the user drags the window.
    const FrameLayout layout =
        FrameMetrics::layout(top->bounds_.width, top->bounds_.height, top->style_, top->ex_style_);
    desktop_.driver().set_drag_area(top->native_, layout.title);
    desktop_.send(top_level, WM_NCPAINT, 1, 0);
    if (Window* still = desktop_.window(top_level)) {
        still->present_pending_ = true;
    }
}

void Compositor::present_pending() {
    const std::vector<HWND> tops = desktop_.top_levels();
    for (HWND handle : tops) {
        Window* top = desktop_.window(handle);
        if (!top || !top->is_visible()) {
            continue;
        }
        ensure_surface(*top);
        if (top->frame_pending_) {
            paint_frame(handle);
        }
        top = desktop_.window(handle);
        if (top && top->present_pending_) {
            top->present_pending_ = false;
            desktop_.driver().present(top->native_, top->surface_);
        }
    }
}

draw::Surface* Compositor::surface_of(HWND top_level) {
    Window* top = desktop_.window(top_level);
    return top && !top->is_child() ? &top->surface_ : nullptr;
}

void Compositor::forget(HWND handle) {
    std::erase_if(open_contexts_, [&](HDC dc) {
        DeviceContext* context = contexts_.get(dc);
        if (context && desktop_.is_ancestor(handle, context->window())) {
            contexts_.remove(dc);
            return true;
        }
        return false;
    });
}

}  // namespace plat::window
