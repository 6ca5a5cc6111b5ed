#pragma once

// The predefined control classes ("Button", "Edit", "Static") live in platform/window/controls/.
// The desktop registers them when it starts.
namespace plat::window {

class ClassRegistry;

namespace controls {
void register_control_classes(ClassRegistry& registry);
}

}  // namespace plat::window
