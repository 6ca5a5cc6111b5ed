/*
 * Moves activation, focus and capture between windows and tells the windows involved through
 * synchronous messages. activate() takes activation away from the old top-level window through
 * deactivate() before the new one gets it, and set_focus() first activates the top-level window
 * above the new focus. A send runs a window procedure that can destroy windows or move the focus
 * again, so the fields are written before the messages go out and are tested again between them.
 */
#include "platform/api/constants.h"
#include "platform/window/desktop.h"

// Activation, focus, capture and key state.

namespace plat::window {

HWND Desktop::activate(HWND handle, WORD how) {
    const StateChange change(*this);
    HWND target = top_level_of(handle);
    if (!target) {
        return active_;
    }
    if (!window(target)->is_enabled()) {
        // A disabled window (the owner of a modal dialog) passes activation to its dialog.
        target = enabled_popup_of(target);
        if (!target) {
            return active_;
        }
    }
    if (!is_shown(target)) {
        return active_;
    }
    const HWND previous = active_;
    if (target == previous) {
        // Activating the active window again only raises it; no activation message is repeated.
        raise(target);
        return previous;
    }
    deactivate(previous, target);
    active_ = target;
    raise(target);
    driver_->raise_and_focus(window(target)->native_);
    invalidate_frame(target);
    send(target, WM_NCACTIVATE, TRUE, 0);
    // The WM_NCACTIVATE handler may have destroyed the target or activated another window, and
    // then WM_ACTIVATE would announce a state that no longer holds.
    if (window(target) && active_ == target) {
        const WORD minimized = window(target)->is_minimized() ? 1 : 0;
        send(target, WM_ACTIVATE, MAKEWPARAM(how, minimized), reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

void Desktop::deactivate(HWND top_level, HWND next) {
    if (!window(top_level) || active_ != top_level) {
        return;
    }
    // Recorded before any message goes out, while the focus is still the one the user left;
    // last_focus_ keeps it for the next activation.
    if (is_ancestor(top_level, focus_)) {
        remember_focus(focus_);
    }
    active_ = nullptr;
    invalidate_frame(top_level);
    send(top_level, WM_NCACTIVATE, FALSE, 0);
    const WORD minimized = window(top_level) && window(top_level)->is_minimized() ? 1 : 0;
    send(top_level, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimized),
         reinterpret_cast<LPARAM>(next));
    // Tested afresh, because the WM_ACTIVATE handler may already have moved the focus to another
    // top-level window, which must keep it.
    if (is_ancestor(top_level, focus_)) {
        set_focus(nullptr);
    }
}

// Searches the owned popups depth first. If a main window owns dialog A, and A is disabled because
// it owns dialog B, the call for the main window goes through A and returns B. A hidden popup is
// skipped together with whatever it owns.
HWND Desktop::enabled_popup_of(HWND top_level) const {
    for (HWND other : top_levels_) {
        const Window& candidate = *window(other);
        if (candidate.owner_ == top_level && candidate.is_visible()) {
            if (candidate.is_enabled()) {
                return other;
            }
            if (HWND deeper = enabled_popup_of(other)) {
                return deeper;
            }
        }
    }
    return nullptr;
}

HWND Desktop::next_active_candidate(HWND leaving) const {
    const Window* gone = window(leaving);
    // A usable owner wins over the order of top_levels_, so closing a dialog goes back to the
    // window it belongs to.
    if (gone && gone->owner_ && is_shown(gone->owner_) && window(gone->owner_)->is_enabled()) {
        return gone->owner_;
    }
    for (HWND other : top_levels_) {
        const Window& candidate = *window(other);
        if (other != leaving && candidate.is_visible() && candidate.is_enabled() &&
            !candidate.destroying_) {
            return other;
        }
    }
    return nullptr;
}

void Desktop::remember_focus(HWND focus) {
    Window* focused = window(focus);
    if (!focused) {
        return;
    }
    if (Window* top = window(top_level_of(focus))) {
        top->last_focus_ = focus;
    }
    // The nearest dialog above the window records the focus too, and the walk stops there, so
    // outer dialogs keep what they had. It starts at the parent, so a dialog that has the focus
    // itself is not recorded as its own saved focus.
    for (Window* current = window(focused->parent_); current; current = window(current->parent_)) {
        if (current->dialog()) {
            current->dialog()->saved_focus = focus;
            return;
        }
    }
}

HWND Desktop::set_focus(HWND handle) {
    const StateChange change(*this);
    const HWND previous = focus_;
    if (!handle) {
        focus_ = nullptr;
        if (previous) {
            send(previous, WM_KILLFOCUS, 0, 0);
        }
        return previous;
    }
    if (!window(handle) || !accepts_input(handle)) {
        return nullptr;
    }
    const HWND top = top_level_of(handle);
    if (!is_shown(top)) {
        // A window that is not on screen yet gets the focus when it is first activated.
        remember_focus(handle);
        return previous;
    }
    if (active_ != top) {
        activate(top);
        // Activation may have been refused or passed on to an enabled popup, and its handlers may
        // have destroyed the window that was to get the focus.
        if (active_ != top || !window(handle)) {
            return nullptr;
        }
    }
    // A handler run by the activation may have set this focus already; going on would send its
    // messages twice.
    if (focus_ == handle) {
        return focus_;
    }
    const HWND old = focus_;
    focus_ = handle;
    remember_focus(handle);
    if (old) {
        send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    }
    // If the WM_KILLFOCUS handler moved the focus elsewhere, that nested call has sent its own
    // messages and this window must not hear that it gained the focus.
    if (focus_ == handle) {
        send(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    for (DesktopObserver* observer : observers_) {
        if (focus_ != handle) {
            break;
        }
        observer->focus_changed(handle);
    }
    return old;
}

HWND Desktop::set_capture(HWND handle) {
    const StateChange change(*this);
    const HWND previous = capture_;
    if (!window(handle)) {
        return previous;
    }
    capture_ = handle;
    if (previous && previous != handle) {
        send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    }
    return previous;
}

void Desktop::release_capture() {
    const StateChange change(*this);
    const HWND previous = capture_;
    capture_ = nullptr;
    if (previous) {
        send(previous, WM_CAPTURECHANGED, 0, 0);
    }
}

short Desktop::key_state(int virtual_key) const {
    if (virtual_key < 0 || virtual_key >= static_cast<int>(keys_down_.size())) {
        return 0;
    }
    // Only the top bit is reported, which makes the short negative (-32768) while the key is down.
    return keys_down_[static_cast<std::size_t>(virtual_key)] ? static_cast<short>(0x8000) : 0;
}

}  // namespace plat::window
