#pragma once

#include <string>

#include "platform/access/accessible_node.h"

namespace plat::access {

// The tree as text, one line per object, indented two spaces per level:
// `role "name" state state ...`, the states in a fixed order. Fields add `text "..."` after
// their states; what a field or label names follows as `labelled-by` or `label-for`.
std::string print_tree(const Snapshot& snapshot);

}  // namespace plat::access
