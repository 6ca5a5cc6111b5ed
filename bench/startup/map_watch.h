#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvane::bench {

using Clock = std::chrono::steady_clock;

// Sees the moment a program's first top-level window is mapped on the session's display.
class MapWatch {
public:
    virtual ~MapWatch() = default;
    // The display's name for the report ("X11", "Wayland (sway)").
    virtual const char* name() const = 0;
    // Forgets what earlier runs left; called just before the program is started.
    virtual void arm() = 0;
    // When a top-level window of process `pid` was mapped; nothing by the deadline.
    virtual std::optional<Clock::time_point> wait_for_map(pid_t pid,
                                                          Clock::time_point deadline) = 0;
};

// Through the X server of DISPLAY: MapNotify of a window whose _NET_WM_PID is the process's.
std::unique_ptr<MapWatch> open_x11_map_watch();
// Through the IPC socket of the sway compositor named by SWAYSOCK: its "new" window event, which
// sway sends when the window is first mapped, for the process's window.
std::unique_ptr<MapWatch> open_sway_map_watch();

}  // namespace quorvane::bench
