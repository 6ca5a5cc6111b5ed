/*
 * Finds the desktop's scale by opening a display connection, taking the resource text from it and
 * scanning that text line by line for one resource. The parsing is a function of its own that
 * needs no X server. Any failure gives nothing, not a scale of 1.
 */
#include "platform/driver/sdl/x11/x11_desktop_scale.h"

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace plat::driver::sdl {
namespace {

constexpr std::string_view kDpiResource = "Xft.dpi";
constexpr double kBaseDpi = 96.0;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> scale_from_resources(std::string_view resources) {
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // Cut before any continue, so each pass shortens the text and the loop ends even when the
        // last line has no newline.
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != kDpiResource) {
            continue;
        }
        const std::string value(trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        const double dpi = std::strtod(value.c_str(), &stop);
        // The first matching line decides, even when its value is bad: "144" gives 1.5, while
        // "96dpi" stops strtod early and gives nothing.
        if (value.empty() || *stop != '\0' || !std::isfinite(dpi) || dpi <= 0.0) {
            return std::nullopt;
        }
        return dpi / kBaseDpi;
    }
    return std::nullopt;
}

std::optional<double> x11_desktop_scale() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    // Xlib reads RESOURCE_MANAGER when it opens the display; the string belongs to the display.
    const char* resources = XResourceManagerString(display);
    std::optional<double> scale;
    if (resources != nullptr) {
        scale = scale_from_resources(resources);
    }
    // Closed only after the parse, which reads the display's own string.
    XCloseDisplay(display);
    return scale;
}

}  // namespace plat::driver::sdl
