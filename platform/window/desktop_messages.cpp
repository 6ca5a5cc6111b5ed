#include <algorithm>
#include <chrono>

#include "platform/api/constants.h"
#include "platform/draw/display_scale.h"
#include "platform/draw/scale_scope.h"
#include "platform/window/desktop.h"
#include "platform/window/wait_hook.h"

// Sending, posting and taking messages.

namespace plat::window {
namespace {

bool in_range(UINT message, UINT filter_min, UINT filter_max) {
    return (filter_min == 0 && filter_max == 0) || (message >= filter_min && message <= filter_max);
}

}  // namespace

DWORD Desktop::message_time() const {
    // Message times wrap around after about 49.7 days, as the platform's do.
    return static_cast<DWORD>(now().count());
}

LRESULT Desktop::send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* target = window(handle);
    if (!target || !target->procedure_) {
        return 0;
    }
    const WNDPROC procedure = target->procedure_;
    // The procedure measures and draws at its window's scale.
    const draw::ScaleScope scope(target->scale_);
    ++dispatch_depth_;
    const LRESULT result = procedure(handle, message, wparam, lparam);
    --dispatch_depth_;
    collect_garbage();
    return result;
}

LRESULT Desktop::dispatch(const MSG& message) {
    // A timer with a procedure calls it instead of the window procedure; only a live timer's
    // own procedure is ever called, never a pointer that a posted message carries.
    if (message.message == WM_TIMER && message.lParam != 0) {
        const auto proc = timers_.proc_of(message.hwnd, message.wParam);
        if (proc && reinterpret_cast<LPARAM>(proc) == message.lParam) {
            const Window* target = window(message.hwnd);
            const draw::ScaleScope scope(target ? target->scale_ : draw::desktop_display_scale());
            ++dispatch_depth_;
            proc(message.hwnd, WM_TIMER, message.wParam, message.time);
            --dispatch_depth_;
            collect_garbage();
        }
        return 0;
    }
    if (!message.hwnd) {
        return 0;
    }
    const LRESULT result = send(message.hwnd, message.message, message.wParam, message.lParam);
    if (message.message == WM_PAINT) {
        validate(message.hwnd);
    }
    return result;
}

bool Desktop::post(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (handle && !window(handle)) {
        return false;
    }
    queue_.post(MSG{handle, message, wparam, lparam, message_time(), cursor_});
    return true;
}

void Desktop::post_input(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    queue_.post_input(MSG{handle, message, wparam, lparam, message_time(), cursor_});
}

bool Desktop::peek_message(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max,
                           Removal removal) {
    const auto filter = [&](const MSG& m) {
        return (!filter_window || is_ancestor(filter_window, m.hwnd)) &&
               in_range(m.message, filter_min, filter_max);
    };
    collect_garbage();
    for (;;) {
        if (auto message = queue_.take(filter, removal == Removal::Take)) {
            out = *message;
            if (removal == Removal::Take) {
                last_message_ = out;
            }
            return true;
        }
        if (!pump_driver(false)) {
            break;
        }
    }
    HWND to_paint = next_to_paint();
    if (to_paint && (!filter_window || is_ancestor(filter_window, to_paint)) &&
        in_range(WM_PAINT, filter_min, filter_max)) {
        out = MSG{to_paint, WM_PAINT, 0, 0, message_time(), cursor_};
        if (removal == Removal::Take) {
            last_message_ = out;
        }
        return true;
    }
    // Timers come last, after painting: a due timer never holds up input or a repaint.
    if (in_range(WM_TIMER, filter_min, filter_max)) {
        const auto passes = [&](HWND timer_window) {
            return !filter_window || (timer_window && is_ancestor(filter_window, timer_window));
        };
        if (auto due = timers_.due(now(), passes, removal == Removal::Take)) {
            out = MSG{due->window,    WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc),
                      message_time(), cursor_};
            if (removal == Removal::Take) {
                last_message_ = out;
            }
            return true;
        }
    }
    return false;
}

std::optional<std::chrono::milliseconds> Desktop::timer_timeout(HWND filter_window, UINT filter_min,
                                                                UINT filter_max) const {
    if (!in_range(WM_TIMER, filter_min, filter_max)) {
        return std::nullopt;
    }
    const auto next = timers_.next_due([&](HWND timer_window) {
        return !filter_window || (timer_window && is_ancestor(filter_window, timer_window));
    });
    if (!next) {
        return std::nullopt;
    }
    return std::max(std::chrono::milliseconds(0), *next - now());
}

bool Desktop::get_message(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max) {
    // A driver may wake up with nothing to give (the headless driver after an idle step that
    // acted on the program directly). One that keeps doing so, with nothing ever arriving, has
    // lost its event source: rather than loop, the session ends. With a wait hook installed,
    // empty wake-ups are the hook's own work (an assistive technology's requests), which may
    // arrive any number of times without input.
    constexpr int kMaxEmptyWakeUps = 100000;
    int empty_wake_ups = 0;
    for (;;) {
        if (peek_message(out, filter_window, filter_min, filter_max, Removal::Take)) {
            return out.message != WM_QUIT;
        }
        present_pending();
        // With a timer pending, the wait ends when it is due; without one it blocks.
        if (pump_driver(true, timer_timeout(filter_window, filter_min, filter_max)) ||
            wait_hook() != nullptr) {
            empty_wake_ups = 0;
        } else if (++empty_wake_ups >= kMaxEmptyWakeUps) {
            queue_.post_quit(0);
        }
    }
}

void Desktop::wait_message() {
    MSG ignored;
    if (peek_message(ignored, nullptr, 0, 0, Removal::Keep)) {
        return;
    }
    present_pending();
    pump_driver(true, timer_timeout(nullptr, 0, 0));
}

}  // namespace plat::window
