#include "platform/window/control_classes.h"
#include "platform/window/desktop.h"
#include "platform/window/menu/menu_registry.h"
#include "platform/window/menu/popup_menu.h"

// The one place that assembles the layers of the window platform over a new desktop: the
// controls' classes and the popup menu's class in its class registry, the menus as an observer
// and as the runner of system menus. The core (with its dialog class and dialog manager) knows
// nothing of these layers.

namespace plat::window {

Desktop& Desktop::init(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts) {
    Desktop& desktop = install(std::move(driver), fonts);
    controls::register_control_classes(desktop.classes());
    menu::PopupMenu::register_class(desktop.classes());
    menu::MenuRegistry& menus = desktop.extension<menu::MenuRegistry>();
    desktop.add_observer(menus);
    desktop.set_system_menu_runner(&menus);
    return desktop;
}

}  // namespace plat::window
