#include "platform/window/control_classes.h"

// Used only while the control classes are not built into the window library.

namespace plat::window::controls {

void register_control_classes(ClassRegistry&) {}

}  // namespace plat::window::controls
