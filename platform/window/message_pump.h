#pragma once

#include <chrono>
#include <optional>

#include "platform/api/types.h"
#include "platform/window/options.h"

namespace plat::window {

class Desktop;

// The desktop's part that moves messages: it sends them to window procedures, posts them to the
// queue, and takes them out in the platform's order (posted and input messages, then WM_PAINT,
// then due timers), waiting in the driver when there is nothing to take.
class MessagePump {
public:
    explicit MessagePump(Desktop& desktop) : desktop_(desktop) {}
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    LRESULT send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    // False when `handle` is neither null (a thread message) nor a live window.
    bool post(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    // Queues an input message, which the queue hands out in order with the posted ones.
    void post_input(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    // Blocks in the driver until a message passes the filter; false for WM_QUIT.
    bool get(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max);
    bool peek(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max, Removal removal);
    // Waits until a message is ready (or the driver's session ends).
    void wait();
    // Hands a message to its window's procedure. A WM_PAINT that the procedure leaves unpainted
    // is validated, so that an idle program never repaints in a loop.
    LRESULT dispatch(const MSG& message);

    // The last message that get or peek (with removal) took from the queue.
    const MSG& last_message() const { return last_message_; }
    // How many window or timer procedures are running, one inside another.
    int dispatch_depth() const { return dispatch_depth_; }

private:
    // How long until the next timer that passes the filter is due (zero when one is due now);
    // none when there is none.
    std::optional<std::chrono::milliseconds> timer_timeout(HWND filter_window, UINT filter_min,
                                                           UINT filter_max) const;
    DWORD message_time() const;
    MSG make_message(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) const;

    Desktop& desktop_;
    int dispatch_depth_ = 0;
    MSG last_message_{};
};

}  // namespace plat::window
