#include <chrono>

#include "platform/api/constants.h"
#include "platform/window/desktop.h"
#include "platform/window/wait_hook.h"

// Sending, posting and taking messages.

namespace plat::window {
namespace {

DWORD now_ms() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

bool in_range(UINT message, UINT filter_min, UINT filter_max) {
    return (filter_min == 0 && filter_max == 0) || (message >= filter_min && message <= filter_max);
}

}  // namespace

LRESULT Desktop::send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* target = window(handle);
    if (!target || !target->procedure_) {
        return 0;
    }
    const WNDPROC procedure = target->procedure_;
    ++dispatch_depth_;
    const LRESULT result = procedure(handle, message, wparam, lparam);
    --dispatch_depth_;
    collect_garbage();
    return result;
}

LRESULT Desktop::dispatch(const MSG& message) {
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
    queue_.post(MSG{handle, message, wparam, lparam, now_ms(), cursor_});
    return true;
}

void Desktop::post_input(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    queue_.post_input(MSG{handle, message, wparam, lparam, now_ms(), cursor_});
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
        out = MSG{to_paint, WM_PAINT, 0, 0, now_ms(), cursor_};
        if (removal == Removal::Take) {
            last_message_ = out;
        }
        return true;
    }
    return false;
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
        if (pump_driver(true) || wait_hook() != nullptr) {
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
    pump_driver(true);
}

}  // namespace plat::window
