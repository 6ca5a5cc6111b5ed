#pragma once

#include "platform/api/types.h"

namespace plat::window {

class Desktop;

// Which window is active, which has the keyboard focus and which holds the mouse capture: the
// desktop's part that moves them, sends the messages that each move brings, and keeps them
// consistent.
//
// Invariants: focus() is null or a window inside active() that accepts input (it and every
// ancestor enabled); active() is null or a shown top-level window; capture() is null or a live
// window. The desktop asserts them whenever no change of its state is under way.
class Activation {
public:
    explicit Activation(Desktop& desktop) : desktop_(desktop) {}
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    HWND focus() const { return focus_; }
    HWND active() const { return active_; }
    HWND capture() const { return capture_; }

    // The previous active window. A disabled window (the owner of a modal dialog) passes the
    // activation on to its enabled popup; a hidden or unknown one changes nothing.
    HWND activate(HWND handle, WORD how);
    // Takes the activation from `top_level` (if it has it) in favour of `next`, which may be null.
    void deactivate(HWND top_level, HWND next);
    // The previous focus, or null when `handle` cannot take it. Null takes the focus away.
    HWND set_focus(HWND handle);
    HWND set_capture(HWND handle);
    void release_capture();

    // Remembers `focus` as the window to give the focus back to when its top-level window (and
    // its dialog) is activated again.
    void remember_focus(HWND focus);
    // The window to activate when `leaving` goes away: its owner when that can take it, else
    // the topmost other window that can.
    HWND next_active_candidate(HWND leaving) const;
    // Forgets a window that is being destroyed, without messages: it dies with its state.
    void forget(HWND handle);
    // Asserts the invariants above (debug builds only).
    void check_invariants() const;

private:
    HWND enabled_popup_of(HWND top_level) const;

    Desktop& desktop_;
    HWND focus_ = nullptr;
    HWND active_ = nullptr;
    HWND capture_ = nullptr;
};

}  // namespace plat::window
