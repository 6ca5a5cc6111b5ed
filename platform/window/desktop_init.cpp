#include "platform/window/control_classes.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu/menu_registry.h"
#include "platform/window/menu/popup_menu.h"

// The one place that assembles the layers of the window platform over a new desktop: the dialog
// class, the controls' classes and the popup menu's class in its class registry, and the dialog
// manager and the menus as its observers. The core's own files know nothing of these layers.

namespace plat::window {

void Desktop::assemble(Desktop& desktop) {
    DialogManager::register_dialog_class(desktop.classes_);
    controls::register_control_classes(desktop.classes_);
    menu::PopupMenu::register_class(desktop.classes_);
    desktop.add_observer(desktop.extension<DialogFocus>());
    desktop.add_observer(desktop.extension<menu::MenuRegistry>());
}

}  // namespace plat::window
