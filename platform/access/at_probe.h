#pragma once

#include <optional>

namespace plat::access {

// Whether assistive technology asks for the screen-reader bridge, as toolkits decide it, in two
// steps: the environment first, then, when it leaves the question open, the session bus.

// NO_AT_BRIDGE=1 refuses the bridge and GNOME_ACCESSIBILITY=1 asks for it outright; without a
// session bus address the answer is no. Nothing when the session bus must be asked. Immediate.
std::optional<bool> accessibility_from_environment();

// The session's accessibility bus answers: org.a11y.Status IsEnabled or ScreenReaderEnabled.
// When its service is not running the answer is no: the question never starts a service. The bus
// is reached through the system's D-Bus library, loaded at run time. Takes a round trip to the
// bus (milliseconds); safe on any thread.
bool accessibility_from_bus();

}  // namespace plat::access
