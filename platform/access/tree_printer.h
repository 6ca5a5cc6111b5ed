#pragma once

#include <string>

#include "platform/access/accessible_node.h"

namespace plat::access {

// The tree as text, one line per object, indented two spaces per level:
// `role "name" state state ...`, the states in a fixed order. Fields add `text "..."` after
// their states, then `labelled-by "..."` with the name of the label that names them.
std::string print_tree(const Snapshot& snapshot);

}  // namespace plat::access
