#include <algorithm>

#include "platform/api/functions.h"
#include "platform/window/desktop.h"

// Timers and the caret's blink time.

using plat::window::Desktop;
using plat::window::window_from;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    Desktop* const desktop = Desktop::current();
    if (!desktop || (window && !window_from(window))) {
        return 0;
    }
    plat::window::TimerQueue& timers = desktop->timers();
    if (!window && (id == 0 || !timers.exists(nullptr, id))) {
        id = timers.unused_thread_id();
    }
    const UINT period = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    timers.set(window, id, std::chrono::milliseconds(period), proc, desktop->now());
    // A window's timer answers its own identifier; 0 would read as failure, so it answers 1.
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return FALSE;
    }
    return desktop->timers().kill(window, id) ? TRUE : FALSE;
}

UINT GetDoubleClickTime() {
    return Desktop::kDoubleClickTime;
}

UINT GetCaretBlinkTime() {
    Desktop* const desktop = Desktop::current();
    return desktop ? desktop->caret_blink_time() : Desktop::kDefaultCaretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
    Desktop* const desktop = Desktop::current();
    if (!desktop || milliseconds == 0) {
        return FALSE;
    }
    desktop->set_caret_blink_time(milliseconds);
    return TRUE;
}
