#pragma once

#include "platform/window/introspection.h"

// The open popup menu as the readers of the desktop see it: the popup's window describes itself
// by its items, and introspection reads that description.
namespace plat::window::menu {

using introspection::open_menu_items;
using introspection::open_menu_window;
using introspection::OpenMenuItem;

}  // namespace plat::window::menu
