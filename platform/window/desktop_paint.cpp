/*
 * Collects damage and turns it into painting later. invalidate() grows the update areas,
 * next_to_paint() finds a visible window that has one, and begin_paint() takes the area over and
 * returns a context clipped to it. Releasing a context marks the top-level image for presenting;
 * present_pending() then draws the frames that are due and passes the marked images to the driver.
 * Until that pass, drawing changes only the image.
 */
#include "platform/api/constants.h"
#include "platform/draw/scale_scope.h"
#include "platform/window/desktop.h"
#include "platform/window/device_context.h"
#include "platform/window/system_colors.h"

// Invalidation, WM_PAINT scheduling, device contexts and presenting top-level images.
//
// Each top-level window has one image (its Surface) that holds its frame and every child; a
// window paints into it through a device context clipped to its own client area and to those of
// its ancestors. The update area of a window is a bounding rectangle in client coordinates.

namespace plat::window {

void Desktop::invalidate(HWND handle, const PixelRect* client_area, Erase erase) {
    Window* target = window(handle);
    if (!target) {
        return;
    }
    const PixelRect client = target->client_area();
    const PixelRect whole{0, 0, client.width, client.height};
    const PixelRect area = client_area ? intersect(*client_area, whole) : whole;
    if (is_empty(area)) {
        return;
    }
    // Separate areas merge into one rectangle: 10 by 10 squares at (0,0) and (90,90) give a 100 by
    // 100 update area, so what lies between them is repainted too.
    target->update_ = unite(target->update_, area);
    target->erase_pending_ = target->erase_pending_ || erase == Erase::Yes;
    for (HWND child : target->children_) {
        const PixelRect child_bounds = window(child)->bounds_;
        const PixelRect overlap = intersect(area, child_bounds);
        if (!is_empty(overlap)) {
            // Child bounds are in the parent's client coordinates, so the overlap is shifted to
            // the child's own. With an area of 100 by 100 at (0,0) and an 80 by 80 child at
            // (60,40), the overlap is 40 by 60 at (60,40) and becomes 40 by 60 at (0,0).
            const PixelRect in_child = offset(overlap, -child_bounds.x, -child_bounds.y);
            invalidate(child, &in_child, erase);
        }
    }
}

// Works from the child's current bounds, so a caller that moves the child must call this before it
// stores the new ones.
void Desktop::invalidate_under(HWND child) {
    Window* target = window(child);
    if (!target || !target->is_child()) {
        return;
    }
    const PixelRect area = target->bounds_;
    invalidate(target->parent_, &area, Erase::Yes);
}

void Desktop::invalidate_frame(HWND handle) {
    if (Window* top = window(top_level_of(handle))) {
        top->frame_pending_ = true;
    }
}

void Desktop::validate(HWND handle) {
    if (Window* target = window(handle)) {
        target->update_ = {};
        target->erase_pending_ = false;
    }
}

bool Desktop::needs_paint(HWND handle) const {
    const Window* target = window(handle);
    return target && !is_empty(target->update_);
}

HWND Desktop::next_to_paint() const {
    for (HWND top : top_levels_) {
        if (window(top)->is_visible()) {
            if (HWND found = next_to_paint_under(top)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The handle must be live. A window comes before its children, so that a parent's painting does
// not cover what a child has just drawn; a hidden child hides its whole subtree from the search.
HWND Desktop::next_to_paint_under(HWND handle) const {
    const Window& current = *window(handle);
    if (!is_empty(current.update_)) {
        return handle;
    }
    for (HWND child : current.children_) {
        if (window(child)->is_visible()) {
            if (HWND found = next_to_paint_under(child)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Desktop::ensure_surface(Window& top) {
    // A change of size discards the old pixels, so the frame has to be drawn again. The new image
    // is assigned into the same member, and the pointer that open contexts hold to it stays the
    // same.
    if (top.surface_.width != top.bounds_.width || top.surface_.height != top.bounds_.height) {
        top.surface_ =
            draw::Surface(top.bounds_.width, top.bounds_.height, system_pixel(COLOR_BTNFACE));
        top.frame_pending_ = true;
    }
}

HDC Desktop::make_context(HWND handle, PixelRect clip_in_client) {
    Window* target = window(handle);
    Window* top = window(top_level_of(handle));
    if (!target || !top) {
        return nullptr;
    }
    ensure_surface(*top);
    const POINT at = offset_in_top_level(handle);
    const PixelRect client = target->client_area();
    const int origin_x = at.x + client.x;
    const int origin_y = at.y + client.y;
    // The origin is the window's place in the image plus its client offset. For a window at
    // (10,20) with its client area at (2,2), a clip at (0,0) moves to (12,22).
    PixelRect clip = offset(clip_in_client, origin_x, origin_y);
    // The walk starts at the window itself, so a clip larger than its own client area is cut as
    // well, and a child scrolled partly out of its parent cannot draw over the parent's frame.
    for (Window* current = target; current; current = window(current->parent_)) {
        const POINT current_at = offset_in_top_level(current->handle_);
        clip = intersect(clip, offset(current->client_area(), current_at.x, current_at.y));
    }
    const HDC dc = contexts_.insert(
        std::make_unique<DeviceContext>(handle, &top->surface_, clip, origin_x, origin_y));
    open_contexts_.push_back(dc);
    return dc;
}

HDC Desktop::begin_paint(HWND handle, PAINTSTRUCT& paint) {
    Window* target = window(handle);
    if (!target) {
        return nullptr;
    }
    // Copied out first, because validate() clears both values and the context must be clipped to
    // the area as it was.
    const PixelRect area = target->update_;
    const bool erase = target->erase_pending_;
    validate(handle);
    const HDC dc = make_context(handle, area);
    paint.hdc = dc;
    paint.rcPaint = to_rect(area);
    paint.fErase = FALSE;
    if (erase && dc) {
        // fErase tells the painter whether the background is still to be erased: it is TRUE only
        // when an erase was due and the procedure answered 0 to WM_ERASEBKGND.
        paint.fErase = send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    return dc;
}

void Desktop::end_paint(HWND, const PAINTSTRUCT& paint) {
    release_dc(paint.hdc);
}

HDC Desktop::get_dc(HWND handle) {
    Window* target = window(handle);
    if (!target) {
        return nullptr;
    }
    const PixelRect client = target->client_area();
    return make_context(handle, PixelRect{0, 0, client.width, client.height});
}

void Desktop::release_dc(HDC dc) {
    DeviceContext* context = contexts_.get(dc);
    if (!context) {
        return;
    }
    // Must come before the removal below, since it reads the window from the context. Contexts
    // from get_dc() and begin_paint() both end here.
    if (Window* top = window(top_level_of(context->window()))) {
        top->present_pending_ = true;
    }
    std::erase(open_contexts_, dc);
    contexts_.remove(dc);
}

void Desktop::update(HWND handle) {
    if (!needs_paint(handle) || !is_shown(handle)) {
        return;
    }
    send(handle, WM_PAINT, 0, 0);
    // Clears the area even if the procedure never called begin_paint(); otherwise the window would
    // be found in need of painting again and again.
    validate(handle);
}

void Desktop::paint_frame(HWND top_level) {
    Window* top = window(top_level);
    const draw::ScaleScope scope(top->scale_);
    ensure_surface(*top);
    // Cleared after ensure_surface(), which may set it, and before WM_NCPAINT, so that a frame
    // invalidated by the handler stays due for the next pass.
    top->frame_pending_ = false;
    // Under a window manager, the title is where the user drags the window.
    const FrameLayout layout =
        FrameMetrics::layout(top->bounds_.width, top->bounds_.height, top->style_, top->ex_style_);
    driver_->set_drag_area(top->native_, layout.title);
    send(top_level, WM_NCPAINT, 1, 0);
    if (Window* still = window(top_level)) {
        still->present_pending_ = true;
    }
}

void Desktop::present_pending() {
    // A copy, because WM_NCPAINT handlers may create, destroy or reorder top-level windows during
    // the loop.
    const std::vector<HWND> tops = top_levels_;
    for (HWND handle : tops) {
        Window* top = window(handle);
        if (!top || !top->is_visible()) {
            continue;
        }
        // Comes before the test of frame_pending_, because a new image makes the frame due in this
        // same pass.
        ensure_surface(*top);
        if (top->frame_pending_) {
            paint_frame(handle);
        }
        top = window(handle);
        if (top && top->present_pending_) {
            top->present_pending_ = false;
            driver_->present(top->native_, top->surface_);
        }
    }
}

draw::Surface* Desktop::surface_of(HWND top_level) {
    Window* top = window(top_level);
    return top && !top->is_child() ? &top->surface_ : nullptr;
}

}  // namespace plat::window
