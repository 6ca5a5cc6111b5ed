#include "platform/window/message_pump.h"

#include <algorithm>
#include <chrono>

#include "platform/api/constants.h"
#include "platform/draw/display_scale.h"
#include "platform/draw/scale_scope.h"
#include "platform/window/desktop.h"
#include "platform/window/wait_hook.h"

namespace plat::window {
namespace {

bool in_range(UINT message, UINT filter_min, UINT filter_max) {
    return (filter_min == 0 && filter_max == 0) || (message >= filter_min && message <= filter_max);
}

}  // namespace

DWORD MessagePump::message_time() const {
    // Message times wrap around after about 49.7 days, as the platform's do.
    return static_cast<DWORD>(desktop_.now().count());
}

MSG MessagePump::make_message(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) const {
    return MSG{handle, message, wparam, lparam, message_time(), desktop_.cursor()};
}

LRESULT MessagePump::send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* target = desktop_.window(handle);
    if (!target || !target->procedure()) {
        return 0;
    }
    const WNDPROC procedure = target->procedure();
    // The procedure measures and draws at its window's scale.
    const draw::ScaleScope scope(target->scale());
    ++dispatch_depth_;
    const LRESULT result = procedure(handle, message, wparam, lparam);
    --dispatch_depth_;
    desktop_.collect_garbage();
    return result;
}

LRESULT MessagePump::dispatch(const MSG& message) {
    // A timer with a procedure calls it instead of the window procedure; only a live timer's
    // own procedure is ever called, never a pointer that a posted message carries.
    if (message.message == WM_TIMER && message.lParam != 0) {
        const auto proc = desktop_.timers().proc_of(message.hwnd, message.wParam);
        if (proc && reinterpret_cast<LPARAM>(proc) == message.lParam) {
            const Window* target = desktop_.window(message.hwnd);
            const draw::ScaleScope scope(target ? target->scale() : draw::desktop_display_scale());
            ++dispatch_depth_;
            proc(message.hwnd, WM_TIMER, message.wParam, message.time);
            --dispatch_depth_;
            desktop_.collect_garbage();
        }
        return 0;
    }
    if (!message.hwnd) {
        return 0;
    }
    const LRESULT result = send(message.hwnd, message.message, message.wParam, message.lParam);
    if (message.message == WM_PAINT) {
        desktop_.compositor().validate(message.hwnd);
    }
    return result;
}

bool MessagePump::post(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (handle && !desktop_.window(handle)) {
        return false;
    }
    desktop_.queue().post(make_message(handle, message, wparam, lparam));
    return true;
}

void MessagePump::post_input(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    desktop_.queue().post_input(make_message(handle, message, wparam, lparam));
}

bool MessagePump::peek(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max,
                       Removal removal) {
    const auto filter = [&](const MSG& m) {
        return (!filter_window || desktop_.is_ancestor(filter_window, m.hwnd)) &&
               in_range(m.message, filter_min, filter_max);
    };
    desktop_.collect_garbage();
    for (;;) {
        if (auto message = desktop_.queue().take(filter, removal == Removal::Take)) {
            out = *message;
            if (removal == Removal::Take) {
                last_message_ = out;
            }
            return true;
        }
        if (!desktop_.input().pump(false, std::nullopt)) {
            break;
        }
    }
    HWND to_paint = desktop_.compositor().next_to_paint();
    if (to_paint && (!filter_window || desktop_.is_ancestor(filter_window, to_paint)) &&
        in_range(WM_PAINT, filter_min, filter_max)) {
        out = make_message(to_paint, WM_PAINT, 0, 0);
        if (removal == Removal::Take) {
            last_message_ = out;
        }
        return true;
    }
    // Timers come last, after painting: a due timer never holds up input or a repaint.
    if (in_range(WM_TIMER, filter_min, filter_max)) {
        const auto passes = [&](HWND timer_window) {
            return !filter_window ||
                   (timer_window && desktop_.is_ancestor(filter_window, timer_window));
        };
        if (auto due = desktop_.timers().due(desktop_.now(), passes, removal == Removal::Take)) {
            out = make_message(due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc));
            if (removal == Removal::Take) {
                last_message_ = out;
            }
            return true;
        }
    }
    return false;
}

std::optional<std::chrono::milliseconds> MessagePump::timer_timeout(HWND filter_window,
                                                                    UINT filter_min,
                                                                    UINT filter_max) const {
    if (!in_range(WM_TIMER, filter_min, filter_max)) {
        return std::nullopt;
    }
    const auto next = desktop_.timers().next_due([&](HWND timer_window) {
        return !filter_window ||
               (timer_window && desktop_.is_ancestor(filter_window, timer_window));
    });
    if (!next) {
        return std::nullopt;
    }
    return std::max(std::chrono::milliseconds(0), *next - desktop_.now());
}

bool MessagePump::get(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max) {
    // A driver may wake up with nothing to give (the headless driver after an idle step that
    // acted on the program directly). One that keeps doing so, with nothing ever arriving, has
    // lost its event source: rather than loop, the session ends. With a wait hook installed,
    // empty wake-ups are the hook's own work (an assistive technology's requests), which may
    // arrive any number of times without input.
    constexpr int kMaxEmptyWakeUps = 100000;
    int empty_wake_ups = 0;
    for (;;) {
        if (peek(out, filter_window, filter_min, filter_max, Removal::Take)) {
            return out.message != WM_QUIT;
        }
        desktop_.compositor().present_pending();
        // With a timer pending, the wait ends when it is due; without one it blocks.
        if (desktop_.input().pump(true, timer_timeout(filter_window, filter_min, filter_max)) ||
            desktop_.hooks().wait != nullptr) {
            empty_wake_ups = 0;
        } else if (++empty_wake_ups >= kMaxEmptyWakeUps) {
            desktop_.queue().post_quit(0);
        }
    }
}

void MessagePump::wait() {
    MSG ignored;
    if (peek(ignored, nullptr, 0, 0, Removal::Keep)) {
        return;
    }
    desktop_.compositor().present_pending();
    desktop_.input().pump(true, timer_timeout(nullptr, 0, 0));
}

}  // namespace plat::window
