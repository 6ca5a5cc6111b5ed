/*
 * Searches two deques front to back and then a quit flag, so a message's priority comes from where
 * it is stored, not from its time. Quitting is a flag with a code, so repeated requests merge into
 * one WM_QUIT carrying the latest code.
 */
#include "platform/window/message_queue.h"

#include <algorithm>

#include "platform/api/constants.h"

namespace plat::window {

void MessageQueue::post_quit(int exit_code) {
    quit_pending_ = true;
    quit_code_ = exit_code;
}

std::optional<MSG> MessageQueue::take_from(std::deque<MSG>& queue, const Filter& filter,
                                           bool remove) {
    const auto found = std::find_if(queue.begin(), queue.end(), filter);
    if (found == queue.end()) {
        return std::nullopt;
    }
    // Copied first, because the erase invalidates `found`.
    MSG message = *found;
    if (remove) {
        queue.erase(found);
    }
    return message;
}

std::optional<MSG> MessageQueue::take(const Filter& filter, bool remove) {
    if (auto message = take_from(posted_, filter, remove)) {
        return message;
    }
    if (auto message = take_from(input_, filter, remove)) {
        return message;
    }
    // The filter is not asked here, so even a narrow range of messages yields WM_QUIT.
    if (quit_pending_) {
        if (remove) {
            quit_pending_ = false;
        }
        return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code_), 0, 0, {0, 0}};
    }
    return std::nullopt;
}

// A pending quit request belongs to no window and survives this.
void MessageQueue::drop_window(HWND window) {
    const auto addressed = [window](const MSG& m) { return m.hwnd == window; };
    std::erase_if(posted_, addressed);
    std::erase_if(input_, addressed);
}

void MessageQueue::clear() {
    posted_.clear();
    input_.clear();
    quit_pending_ = false;
    quit_code_ = 0;
}

}  // namespace plat::window
