#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "platform/api/types.h"

namespace plat::window {

// The thread's message queue: posted messages, input messages made from driver events, and the
// quit request. Posted messages come before input, input before the quit request; WM_PAINT is
// not queued but made on demand when nothing else is waiting (see Desktop::get_message).
class MessageQueue {
public:
    using Filter = std::function<bool(const MSG&)>;

    void post(const MSG& message) { posted_.push_back(message); }
    void post_input(const MSG& message) { input_.push_back(message); }
    // A character that TranslateMessage made from a key: it comes before any later input.
    void post_translated(const MSG& message) { input_.push_front(message); }
    void post_quit(int exit_code);

    // The first waiting message that passes the filter, posted ones first, then input; removed
    // when `remove` is set. A pending quit request is given as WM_QUIT once no posted or input
    // message passes the filter.
    std::optional<MSG> take(const Filter& filter, bool remove);

    // Drops the messages addressed to a window that no longer exists.
    void drop_window(HWND window);
    void clear();

private:
    static std::optional<MSG> take_from(std::deque<MSG>& queue, const Filter& filter, bool remove);

    std::deque<MSG> posted_;
    std::deque<MSG> input_;
    bool quit_pending_ = false;
    int quit_code_ = 0;
};

}  // namespace plat::window
