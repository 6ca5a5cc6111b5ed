/*
 * Holds timers in an unsorted vector and scans it for the earliest due one, so setting and killing
 * need no reordering. Times are passed in by the caller; nothing here reads a clock.
 */
#include "platform/window/timer_queue.h"

#include <algorithm>
#include <cassert>

namespace plat::window {

void TimerQueue::set(HWND window, UINT_PTR id, Clock period, TIMERPROC proc, Clock now) {
    // Raised before the due time is computed: a period of 0 set at 100 is first due at 110.
    period = std::max(period, kMinimumPeriod);
    // Removing the old entry keeps the pair unique, and a restarted timer goes behind others due
    // at the same time.
    kill(window, id);
    timers_.push_back(Timer{window, id, period, now + period, next_order_++, proc});
}

bool TimerQueue::kill(HWND window, UINT_PTR id) {
    return std::erase_if(timers_,
                         [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void TimerQueue::drop_window(HWND window) {
    std::erase_if(timers_, [window](const Timer& t) { return t.window == window; });
}

bool TimerQueue::exists(HWND window, UINT_PTR id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id; });
}

TIMERPROC TimerQueue::proc_of(HWND window, UINT_PTR id) const {
    const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.window == window && t.id == id;
    });
    return found == timers_.end() ? nullptr : found->proc;
}

// Nothing is reserved: the same number comes back until a timer is set with it.
UINT_PTR TimerQueue::unused_thread_id() const {
    UINT_PTR id = 1;
    while (exists(nullptr, id)) {
        ++id;
    }
    return id;
}

std::optional<TimerQueue::Clock> TimerQueue::next_due(
    const std::function<bool(HWND)>& filter) const {
    std::optional<Clock> earliest;
    for (const Timer& timer : timers_) {
        if ((!earliest || timer.due < *earliest) && filter(timer.window)) {
            earliest = timer.due;
        }
    }
    return earliest;
}

std::optional<TimerQueue::Due> TimerQueue::due(Clock now, const std::function<bool(HWND)>& filter,
                                               bool take) {
    Timer* earliest = nullptr;
    for (Timer& timer : timers_) {
        if (timer.due > now || !filter(timer.window)) {
            continue;
        }
        if (!earliest || timer.due < earliest->due ||
            (timer.due == earliest->due && timer.order < earliest->order)) {
            // This points into the vector, so the filter must not set or kill timers during the
            // scan.
            earliest = &timer;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    const Due result{earliest->window, earliest->id, earliest->proc};
    if (take) {
        assert(earliest->period >= kMinimumPeriod);
        // With period 10 and due time 100, a take at 105 gives 110 and keeps the rhythm; a take at
        // 125 finds 110 already past and gives 135.
        earliest->due += earliest->period;
        if (earliest->due <= now) {
            earliest->due = now + earliest->period;
        }
        // A fresh number lets timers that fall due together take turns.
        earliest->order = next_order_++;
    }
    return result;
}

}  // namespace plat::window
