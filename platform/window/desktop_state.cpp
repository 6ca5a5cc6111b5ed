/*
 * Changes whether a window is visible, enabled or minimised and where it lies, keeping its style
 * bits, the driver's window and the messages in step. show() leads on to minimize(), restore() or
 * activate() for top-level windows, while move() and moved_by_display() share place(). The new
 * style or bounds are stored before the matching message goes out, so a window procedure that asks
 * sees the new state.
 */
#include "platform/api/constants.h"
#include "platform/window/desktop.h"

// Showing, enabling, moving, minimising and restoring windows.

namespace plat::window {

// Returns whether the window was visible before, not whether the call succeeded; a window that is
// gone, or could not be made, gives false.
bool Desktop::show(HWND handle, int command) {
    const StateChange change(*this);
    Window* target = window(handle);
    if (!target) {
        return false;
    }
    const bool was_visible = target->is_visible();
    if (command == SW_HIDE) {
        if (!was_visible) {
            return false;
        }
        if (target->is_child()) {
            invalidate_under(handle);
        }
        target->style_ &= ~WS_VISIBLE;
        send(handle, WM_SHOWWINDOW, FALSE, 0);
        target = window(handle);
        if (!target) {
            return true;
        }
        if (!target->is_child()) {
            driver_->show(target->native_, driver::Visibility::Hidden);
            // The window must lose activation before another gets it. If there is no candidate,
            // nothing is active afterwards.
            if (active() == handle) {
                deactivate(handle, nullptr);
                activate(activation_.next_active_candidate(handle));
            }
        } else if (is_ancestor(handle, focus())) {
            // A hidden child must not keep the keyboard, nor may anything inside it, so the focus
            // goes up to the top-level window.
            set_focus(top_level_of(handle));
        }
        return true;
    }
    if (!was_visible) {
        target->style_ |= WS_VISIBLE;
        send(handle, WM_SHOWWINDOW, TRUE, 0);
        target = window(handle);
        if (!target) {
            return false;
        }
        if (!target->is_child()) {
            // The driver's window is made here if the window has none yet, which is why creation
            // can fail during a show.
            if (!target->native_ && !create_native(handle)) {
                // A window the display could not make is not kept as if it were shown.
                target->style_ &= ~WS_VISIBLE;
                destroy_window(handle);
                return false;
            }
            target->frame_pending_ = true;
            driver_->show(target->native_, driver::Visibility::Shown);
        }
        invalidate(handle, nullptr, Erase::Yes);
    }
    if (target->is_child()) {
        return was_visible;
    }
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
        minimize(handle);
    } else if (command == SW_RESTORE && target->is_minimized()) {
        // SW_RESTORE on a window that is not minimised falls through to the next branch and is
        // raised and activated like a plain show; SW_SHOWNA does neither.
        restore(handle);
    } else if (command != SW_SHOWNA) {
        raise(handle);
        activate(handle);
    }
    return was_visible;
}

bool Desktop::enable(HWND handle, Input input) {
    const StateChange change(*this);
    const bool enable = input == Input::Enabled;
    Window* target = window(handle);
    if (!target) {
        return false;
    }
    const bool was_disabled = !target->is_enabled();
    // Both sides say "disabled", so equality means that the window is already in the wanted state:
    // enabling an enabled window compares false with false and returns without a message or a
    // repaint.
    if (was_disabled == !enable) {
        return was_disabled;
    }
    if (!enable) {
        if (is_ancestor(handle, focus())) {
            // Remembered before it is cleared, so that a later activation can give it back. Focus
            // and capture are both let go before WS_DISABLED is set.
            activation_.remember_focus(focus());
            set_focus(nullptr);
        }
        if (is_ancestor(handle, capture())) {
            release_capture();
        }
        // Looked up again, since the focus and capture messages ran handlers that may have
        // destroyed the window.
        if (Window* still = window(handle)) {
            still->style_ |= WS_DISABLED;
        }
    } else {
        target->style_ &= ~WS_DISABLED;
    }
    send(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    invalidate(handle, nullptr, Erase::Yes);
    return was_disabled;
}

bool Desktop::move(HWND handle, PixelRect bounds, Repaint repaint) {
    return place(handle, bounds, repaint, Echo::Yes);
}

void Desktop::moved_by_display(HWND handle, POINT at) {
    const Window* target = window(handle);
    if (!target || target->is_child()) {
        return;
    }
    const PixelRect bounds = target->bounds_;
    // The display made this move itself, so it is not sent back to the driver; the window still
    // gets its WM_MOVE.
    place(handle, {at.x, at.y, bounds.width, bounds.height}, Repaint::No, Echo::No);
}

bool Desktop::place(HWND handle, PixelRect bounds, Repaint repaint, Echo echo) {
    Window* target = window(handle);
    if (!target) {
        return false;
    }
    const PixelRect old = target->bounds_;
    if (target->is_child() && repaint == Repaint::Yes) {
        invalidate_under(handle);  // The area it leaves.
    }
    bounds.width = std::max(0, bounds.width);
    bounds.height = std::max(0, bounds.height);
    // The adjusted rectangle, not the requested one, is what is stored, given to the driver and
    // compared for the messages below.
    bounds = shown_exactly(*target, bounds);
    target->bounds_ = bounds;
    if (!target->is_child()) {
        // A display that places top-level windows itself is told of moves too: it places popups
        // relative to their owner from the bounds it knows.
        if (target->native_ && echo == Echo::Yes) {
            driver_->set_bounds(target->native_, bounds);
        }
        target->frame_pending_ = true;
    }
    const PixelRect client = target->client_area();
    if (old.width != bounds.width || old.height != bounds.height) {
        // Sent only when the outer size changed, but it carries the client size.
        send(handle, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(client.width), static_cast<WORD>(client.height)));
    }
    if (old.x != bounds.x || old.y != bounds.y) {
        // Reports the client area's origin: bounds at (100,50) with a client offset of (4,23) give
        // 104 and 73. A negative coordinate is kept in 16 bits, -10 as 0xFFF6, so the receiver has
        // to read each half as signed.
        send(handle, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(bounds.x + client.x),
                        static_cast<WORD>(bounds.y + client.y)));
    }
    // A top-level window is repainted whatever the caller asked; Repaint::No spares only a child.
    if (repaint == Repaint::Yes || !target->is_child()) {
        invalidate(handle, nullptr, Erase::Yes);
    }
    return true;
}

void Desktop::minimize(HWND handle) {
    const StateChange change(*this);
    Window* target = window(handle);
    if (!target || target->is_child() || target->is_minimized()) {
        return;
    }
    target->style_ |= WS_MINIMIZE;
    driver_->minimize(target->native_);
    // Only the focus is given up. The window stays the active one, which is the case restore()
    // handles by sending WM_ACTIVATE itself.
    if (active() == handle && focus()) {
        activation_.remember_focus(focus());
        set_focus(nullptr);
    }
    send(handle, WM_SIZE, SIZE_MINIMIZED, 0);
    invalidate(handle, nullptr, Erase::Yes);
}

void Desktop::restore(HWND handle) {
    const StateChange change(*this);
    Window* target = window(handle);
    if (!target || target->is_child() || !target->is_minimized()) {
        return;
    }
    target->style_ &= ~WS_MINIMIZE;
    driver_->restore(target->native_);
    target->frame_pending_ = true;
    // Minimising leaves bounds_ untouched, so the client area still has the size to come back to.
    const PixelRect client = target->client_area();
    send(handle, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(client.width), static_cast<WORD>(client.height)));
    invalidate(handle, nullptr, Erase::Yes);
    if (active() == handle) {
        // Already active: the activation default gives the focus back as after a switch.
        send(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    } else {
        activate(handle);
    }
}

void Desktop::set_pressed_frame_button(HWND handle, LRESULT code) {
    // Both frames are redrawn: the one that held the pressed button until now, and the one that
    // gets it.
    invalidate_frame(pressed_frame_window_);
    pressed_frame_window_ = handle;
    pressed_frame_button_ = code;
    invalidate_frame(handle);
}

PixelRect Desktop::work_area_near(HWND handle) const {
    // Without a live window, the whole screen serves as the place to look near.
    const PixelRect near = window(handle) ? screen_rect(handle) : driver_->screen_bounds();
    return driver_->work_area(near);
}

}  // namespace plat::window
