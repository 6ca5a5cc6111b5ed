#pragma once

#include <string_view>

#include "platform/access/accessible_node.h"

namespace plat::access {

// Reads the accessible tree off the desktop: the application named `application_name`, each
// shown top-level window (dialogs, message boxes as alerts, the open popup menu with its items),
// and the shown controls of each window with their names, states, texts and label relations.
// Gives the application alone when no desktop exists. Reads only; sends no message.
Snapshot take_snapshot(std::string_view application_name);

}  // namespace plat::access
