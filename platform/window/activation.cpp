/*
 * Moves the activation, the keyboard focus and the mouse capture between windows and sends the
 * messages that go with each move. activate first takes the activation from the old window through
 * deactivate, and set_focus calls activate when the focus goes to another top-level window. A
 * message handler may call back in here or destroy windows, so the fields are changed before the
 * related messages go out and are checked again before later steps that depend on them.
 */
#include "platform/window/activation.h"

#include <cassert>

#include "platform/api/constants.h"
#include "platform/window/desktop.h"

namespace plat::window {

// A refused call returns the window that is still active, so the result alone does not show
// success; set_focus compares active_ afterwards.
HWND Activation::activate(HWND handle, WORD how) {
    Desktop& d = desktop_;
    HWND target = d.top_level_of(handle);
    if (!target) {
        return active_;
    }
    if (!d.window(target)->is_enabled()) {
        // A disabled window (the owner of a modal dialog) passes activation to its dialog.
        target = enabled_popup_of(target);
        if (!target) {
            return active_;
        }
    }
    // Tested after the step to a popup, so it covers the window that would really become active.
    if (!d.is_shown(target)) {
        return active_;
    }
    const HWND previous = active_;
    // A display that does not relate owners has put the window over the windows it owns (on the
    // user's click, or on raise_and_focus below): they go back above it.
    const bool restack_owned = !d.driver().relates_owners();
    // The window is already active, so only the stacking order is renewed and no messages are
    // sent.
    if (target == previous) {
        d.raise(target);
        if (restack_owned) {
            d.raise_owned_on_display(target);
        }
        return previous;
    }
    // Must come before active_ changes, because deactivate does nothing for a window that is not
    // the active one.
    deactivate(previous, target);
    active_ = target;
    d.raise(target);
    d.driver().raise_and_focus(d.window(target)->native_);
    if (restack_owned) {
        d.raise_owned_on_display(target);
    }
    d.invalidate_frame(target);
    d.send(target, WM_NCACTIVATE, TRUE, 0);
    // The WM_NCACTIVATE handler may have destroyed the target or activated another window;
    // WM_ACTIVATE is then left out.
    if (d.window(target) && active_ == target) {
        const WORD minimized = d.window(target)->is_minimized() ? 1 : 0;
        d.send(target, WM_ACTIVATE, MAKEWPARAM(how, minimized), reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

void Activation::deactivate(HWND top_level, HWND next) {
    Desktop& d = desktop_;
    if (!d.window(top_level) || active_ != top_level) {
        return;
    }
    // Saved before the messages, whose handlers may move the focus, and before the focus is
    // cleared below.
    if (d.is_ancestor(top_level, focus_)) {
        remember_focus(focus_);
    }
    // While the two messages below are handled, active() is null unless a handler activates a
    // window.
    active_ = nullptr;
    d.invalidate_frame(top_level);
    d.send(top_level, WM_NCACTIVATE, FALSE, 0);
    // Looked up again because the handler of WM_NCACTIVATE may have destroyed the window.
    const WORD minimized = d.window(top_level) && d.window(top_level)->is_minimized() ? 1 : 0;
    d.send(top_level, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimized),
           reinterpret_cast<LPARAM>(next));
    // A focus that a handler has already moved outside this window is left alone.
    if (d.is_ancestor(top_level, focus_)) {
        set_focus(nullptr);
    }
}

// Searches depth first through visible owned windows. If A owns the disabled dialog B and B owns
// the enabled dialog C, the result for A is C. A hidden window ends its branch.
HWND Activation::enabled_popup_of(HWND top_level) const {
    for (HWND other : desktop_.top_levels()) {
        const Window& candidate = *desktop_.window(other);
        if (candidate.owner() == top_level && candidate.is_visible()) {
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

HWND Activation::next_active_candidate(HWND leaving) const {
    const Desktop& d = desktop_;
    const Window* gone = d.window(leaving);
    // The owner qualifies only if it is already enabled, so the owner of a modal dialog has to be
    // enabled before this is asked; otherwise the search below decides.
    if (gone && gone->owner() && d.is_shown(gone->owner()) &&
        d.window(gone->owner())->is_enabled()) {
        return gone->owner();
    }
    for (HWND other : d.top_levels()) {
        const Window& candidate = *d.window(other);
        if (other != leaving && candidate.is_visible() && candidate.is_enabled() &&
            !candidate.destroying_) {
            return other;
        }
    }
    return nullptr;
}

void Activation::remember_focus(HWND focus) {
    Desktop& d = desktop_;
    Window* focused = d.window(focus);
    if (!focused) {
        return;
    }
    if (Window* top = d.window(d.top_level_of(focus))) {
        top->last_focus_ = focus;
    }
    // Starts at the parent and stops at the nearest dialog, so with nested dialogs only the
    // innermost one records the focus.
    for (Window* current = d.window(focused->parent()); current;
         current = d.window(current->parent())) {
        if (current->dialog()) {
            current->dialog()->saved_focus = focus;
            return;
        }
    }
}

HWND Activation::set_focus(HWND handle) {
    Desktop& d = desktop_;
    const HWND previous = focus_;
    // Taking the focus away sends WM_KILLFOCUS but does not notify the observers.
    if (!handle) {
        focus_ = nullptr;
        if (previous) {
            d.send(previous, WM_KILLFOCUS, 0, 0);
        }
        return previous;
    }
    if (!d.window(handle) || !d.accepts_input(handle)) {
        return nullptr;
    }
    const HWND top = d.top_level_of(handle);
    if (!d.is_shown(top)) {
        // A window that is not on screen yet gets the focus when it is first activated.
        remember_focus(handle);
        return previous;
    }
    if (active_ != top) {
        activate(top, WA_ACTIVE);
        // Activation may have been refused or passed to a popup, and its messages may have
        // destroyed the window.
        if (active_ != top || !d.window(handle)) {
            return nullptr;
        }
    }
    // A handler run during the activation may already have given this window the focus, with its
    // messages.
    if (focus_ == handle) {
        return focus_;
    }
    // Read again, since activate may have changed focus_ after `previous` was taken.
    const HWND old = focus_;
    focus_ = handle;
    remember_focus(handle);
    if (old) {
        d.send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    }
    // If the WM_KILLFOCUS handler moved the focus on, this window must not be told that it has it.
    if (focus_ == handle) {
        d.send(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    for (DesktopObserver* observer : d.observers_) {
        // Tested before each observer, because the one before may have moved the focus.
        if (focus_ != handle) {
            break;
        }
        observer->focus_changed(handle);
    }
    return old;
}

HWND Activation::set_capture(HWND handle) {
    const HWND previous = capture_;
    if (!desktop_.window(handle)) {
        return previous;
    }
    capture_ = handle;
    // A window that captures again while holding the capture gets no message.
    if (previous && previous != handle) {
        desktop_.send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    }
    return previous;
}

void Activation::release_capture() {
    const HWND previous = capture_;
    // Cleared before the message, so a handler that releases again finds no holder and sends
    // nothing.
    capture_ = nullptr;
    if (previous) {
        desktop_.send(previous, WM_CAPTURECHANGED, 0, 0);
    }
}

void Activation::forget(HWND handle) {
    // Compared by ancestry, because the focus or capture may be in a child of the window; active_
    // is a top-level window and is compared directly.
    if (desktop_.is_ancestor(handle, focus_)) {
        focus_ = nullptr;
    }
    if (desktop_.is_ancestor(handle, capture_)) {
        capture_ = nullptr;
    }
    if (active_ == handle) {
        active_ = nullptr;
    }
}

void Activation::check_invariants() const {
#ifndef NDEBUG
    const Desktop& d = desktop_;
    assert(!capture_ || d.window(capture_));
    assert(!active_ ||
           (d.window(active_) && d.top_level_of(active_) == active_ && d.is_shown(active_)));
    // This can fail inside a message handler: deactivate clears active_ while focus_ is still set.
    assert(!focus_ || (active_ && d.window(focus_) && d.is_ancestor(active_, focus_) &&
                       d.accepts_input(focus_)));
#endif
}

}  // namespace plat::window
