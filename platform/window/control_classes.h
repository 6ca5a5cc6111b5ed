#pragma once

// The predefined control classes ("Button", "Edit", "Static") live in platform/window/controls/.
// The desktop registers them when it starts; when they are not built in, controls_absent.cpp
// registers nothing and a program must register its own classes of those names.
namespace plat::window {

class ClassRegistry;

namespace controls {
void register_control_classes(ClassRegistry& registry);
}

}  // namespace plat::window
