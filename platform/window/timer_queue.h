#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/api/types.h"

namespace plat::window {

// The thread's timers, on the driver's clock. A timer is named by its window and identifier;
// setting one that exists restarts it with the new period. Timers are not queued as messages:
// the core asks for the earliest due one when its queue has nothing else to give, so a timer
// that falls behind fires once, not once per period missed, and a killed timer never fires.
//
// Invariants: at most one timer per (window, id); every period is at least kMinimumPeriod.
class TimerQueue {
public:
    using Clock = std::chrono::milliseconds;

    // Periods shorter than this are raised to it: a timer cannot keep the thread busy.
    static constexpr Clock kMinimumPeriod{10};

    struct Due {
        HWND window = nullptr;
        UINT_PTR id = 0;
        TIMERPROC proc = nullptr;  // Handed out as WM_TIMER's lParam.
    };

    // Starts or restarts a timer, first due at now + period.
    void set(HWND window, UINT_PTR id, Clock period, TIMERPROC proc, Clock now);
    // False when there was no such timer.
    bool kill(HWND window, UINT_PTR id);
    void drop_window(HWND window);
    void clear() { timers_.clear(); }
    bool exists(HWND window, UINT_PTR id) const;
    // The procedure of a live timer; null when it has none or does not exist.
    TIMERPROC proc_of(HWND window, UINT_PTR id) const;
    // An identifier that no timer without a window uses yet.
    UINT_PTR unused_thread_id() const;

    // When the earliest timer whose window passes the filter is due; none when there is none.
    std::optional<Clock> next_due(const std::function<bool(HWND)>& filter) const;
    // The earliest timer due at `now` whose window passes the filter, ties in the order they
    // were set; with `take`, it is rescheduled one period on (or one period after `now` when it
    // fell further behind).
    std::optional<Due> due(Clock now, const std::function<bool(HWND)>& filter, bool take);

private:
    struct Timer {
        HWND window = nullptr;
        UINT_PTR id = 0;
        Clock period{0};
        Clock due{0};
        std::uint64_t order = 0;  // When it was set: breaks ties between timers due together.
        TIMERPROC proc = nullptr;
    };

    std::vector<Timer> timers_;
    std::uint64_t next_order_ = 0;
};

}  // namespace plat::window
