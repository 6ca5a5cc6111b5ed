#include <algorithm>

#include "platform/api/functions.h"
#include "platform/window/desktop.h"

// Timers and the caret's blink time.

using plat::window::Desktop;
using plat::window::window_from;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (!Desktop::exists() || (window && !window_from(window))) {
        return 0;
    }
    Desktop& desktop = Desktop::instance();
    plat::window::TimerQueue& timers = desktop.timers();
    if (!window && (id == 0 || !timers.exists(nullptr, id))) {
        id = timers.unused_thread_id();
    }
    const UINT period = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    timers.set(window, id, std::chrono::milliseconds(period), proc, desktop.now());
    // A window's timer answers its own identifier; 0 would read as failure, so it answers 1.
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    if (!Desktop::exists()) {
        return FALSE;
    }
    return Desktop::instance().timers().kill(window, id) ? TRUE : FALSE;
}

UINT GetDoubleClickTime() {
    return Desktop::kDoubleClickTime;
}

UINT GetCaretBlinkTime() {
    return Desktop::exists() ? Desktop::instance().caret_blink_time()
                             : Desktop::kDefaultCaretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
    if (!Desktop::exists() || milliseconds == 0) {
        return FALSE;
    }
    Desktop::instance().set_caret_blink_time(milliseconds);
    return TRUE;
}
