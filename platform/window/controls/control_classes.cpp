#include "platform/window/control_classes.h"

#include "platform/api/constants.h"
#include "platform/window/class_registry.h"
#include "platform/window/controls/button_control.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/controls/static_control.h"

namespace plat::window::controls {

void register_control_classes(ClassRegistry& registry) {
    // The controls paint every pixel themselves, so none asks the core to erase.
    registry.add(WindowClass{"Button", &ButtonControl::procedure, 0, -1, nullptr, ClassKind::Plain,
                             &ButtonControl::describe});
    // A field selects a word on a double click.
    registry.add(WindowClass{"Edit", &EditControl::procedure, CS_DBLCLKS, -1, nullptr,
                             ClassKind::Plain, &EditControl::describe});
    registry.add(WindowClass{"Static", &StaticControl::procedure, 0, -1, nullptr, ClassKind::Plain,
                             &StaticControl::describe});
}

}  // namespace plat::window::controls
