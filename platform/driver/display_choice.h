#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/driver/driver.h"

namespace plat::driver {

// The window systems a real display can be.
enum class DisplayKind {
    Wayland,  // The native Wayland driver.
    X11,      // X11 through SDL2 (Xwayland too, when asked for).
};

// What of the environment decides the display; an unset or empty variable is an empty string.
struct DisplayEnvironment {
    std::string quorvane_display;  // QUORVANE_DISPLAY: "x11" or "wayland" forces one.
    std::string sdl_videodriver;   // SDL_VIDEODRIVER: "x11" means X11, "wayland" Wayland.
    std::string wayland_display;   // WAYLAND_DISPLAY
    std::string display;           // DISPLAY
    static DisplayEnvironment of_process();
};

// The displays to try, in order: one that is forced (QUORVANE_DISPLAY, else SDL_VIDEODRIVER),
// else Wayland where WAYLAND_DISPLAY is set and then X11 where DISPLAY is. Empty when the
// session names no display. Values other than "x11" and "wayland" are not forcing.
std::vector<DisplayKind> display_order(const DisplayEnvironment& environment);

// Opens the first display of display_order that answers. Fails with a one-line reason: the
// session names no display, or each one tried refused (their reasons joined).
Result<std::unique_ptr<Driver>> open_display();

}  // namespace plat::driver
