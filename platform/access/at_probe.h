#pragma once

#include <optional>

namespace plat::access {

// Whether assistive technology asks for the screen-reader bridge, as toolkits decide it, in two
// steps: the environment first, then, when it leaves the question open, the session bus (see
// status_watch.h).

// NO_AT_BRIDGE=1 refuses the bridge and GNOME_ACCESSIBILITY=1 asks for it outright; without a
// session bus address the answer is no. Nothing when the session bus must be asked. Immediate.
std::optional<bool> accessibility_from_environment();

}  // namespace plat::access
