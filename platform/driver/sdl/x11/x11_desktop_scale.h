#pragma once

#include <optional>
#include <string_view>

namespace plat::driver::sdl {

// The scale that the X desktop asks its programs for: the Xft.dpi of the X resources (which
// GNOME, KDE and xrdb set on the root window's RESOURCE_MANAGER) over 96, so 192 means 2. Nothing
// when the session has no X server or no such resource. Opens a short connection of its own,
// before SDL opens the display.
std::optional<double> x11_desktop_scale();

// The Xft.dpi over 96 from the text of the X resources ("name:\tvalue" lines); nothing when the
// resource is missing or not a positive number.
std::optional<double> scale_from_resources(std::string_view resources);

}  // namespace plat::driver::sdl
