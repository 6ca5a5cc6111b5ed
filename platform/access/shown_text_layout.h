#pragma once

#include <optional>

#include "platform/access/accessible_node.h"
#include "platform/access/text_layout.h"

namespace plat::access {

// Where the field or label `window` (of the given role) shows its characters now, in screen
// pixels, as the control itself lays them out and scrolls them; none for any other role.
std::optional<TextLayout> shown_text_layout(HWND window, ControlRole role);

}  // namespace plat::access
