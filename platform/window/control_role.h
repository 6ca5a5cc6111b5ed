#pragma once

namespace plat::window {

// What a window or a menu item is, for those who read the desktop rather than use it: the
// automation runner, the tests and the accessible tree, which hands it on to screen readers.
enum class ControlRole {
    Unknown,  // A window whose class says nothing of itself.
    Frame,    // A top-level window that is neither a dialog nor a menu.
    Dialog,
    Alert,  // A message box.
    PopupMenu,
    Label,  // Static text.
    Icon,   // A static icon.
    Text,   // A single-line edit field.
    PushButton,
    // What no window's class gives: the accessible tree's root, the program itself, and the
    // items of a popup menu (its ItemDescriptions).
    Application,
    MenuItem,
    Separator,  // A menu's separator.
};

}  // namespace plat::window
