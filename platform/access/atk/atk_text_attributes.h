#pragma once

#include "platform/access/atk/atk_objects.h"

namespace plat::access::atk {

// Fills in the attribute half of AtkText for a field's or a label's object. Their text is drawn
// in one font and colour, so it is one run with no attributes of its own; screen readers split
// what they speak by runs (Orca by language), so a run must span the text, not be empty. Offsets
// arrive from outside the process: one outside the text has no run (-1 to -1).
void add_text_attributes(AtkTextIface* iface);

}  // namespace plat::access::atk
