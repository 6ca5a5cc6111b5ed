/*
 * Picks the window system from the environment and opens it. display_order turns the variables
 * into a list without touching a display; open_display tries that list in turn and wraps the first
 * driver that opens, so that it follows the portal's settings.
 */
#include "platform/driver/display_choice.h"

#include <cstdlib>

#include "platform/driver/desktop/settings_following_driver.h"
#include "platform/driver/sdl/sdl_driver.h"
#include "platform/driver/wayland/wayland_driver.h"

namespace plat::driver {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<DisplayKind> forced(const std::string& value) {
    if (value == "x11") {
        return {DisplayKind::X11};
    }
    if (value == "wayland") {
        return {DisplayKind::Wayland};
    }
    return {};
}

}  // namespace

DisplayEnvironment DisplayEnvironment::of_process() {
    // Filled by position: the order must match the struct's fields, and since all are strings the
    // compiler would not notice a swap.
    return DisplayEnvironment{variable("QUORVANE_DISPLAY"), variable("SDL_VIDEODRIVER"),
                              variable("WAYLAND_DISPLAY"), variable("DISPLAY")};
}

std::vector<DisplayKind> display_order(const DisplayEnvironment& environment) {
    // A value that forces nothing passes the choice on: "auto" in the first variable and "x11" in
    // the second give X11 alone. A forced display is the whole list, with no fallback, and is
    // tried even if its own variable is unset.
    for (const std::string* choice :
         {&environment.quorvane_display, &environment.sdl_videodriver}) {
        if (auto order = forced(*choice); !order.empty()) {
            return order;
        }
    }
    std::vector<DisplayKind> order;
    if (!environment.wayland_display.empty()) {
        order.push_back(DisplayKind::Wayland);
    }
    if (!environment.display.empty()) {
        order.push_back(DisplayKind::X11);
    }
    return order;
}

Result<std::unique_ptr<Driver>> open_display() {
    const std::vector<DisplayKind> order = display_order(DisplayEnvironment::of_process());
    if (order.empty()) {
        return Error{"cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    }
    std::string reasons;
    for (const DisplayKind kind : order) {
        auto driver = kind == DisplayKind::Wayland ? wayland::create_wayland_driver()
                                                   : sdl::create_sdl_driver();
        if (driver) {
            // The real desktops publish their settings through the portal, whichever the display.
            return std::unique_ptr<Driver>(
                std::make_unique<desktop::SettingsFollowingDriver>(std::move(driver).value()));
        }
        // Kept in case every display refuses: two failures read "first; second". If a later
        // display opens, the reasons gathered so far are dropped.
        reasons += (reasons.empty() ? "" : "; ") + driver.error().message;
    }
    return Error{reasons};
}

}  // namespace plat::driver
