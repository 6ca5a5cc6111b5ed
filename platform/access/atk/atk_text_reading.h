#pragma once

#include "platform/access/atk/atk_objects.h"

namespace plat::access::atk {

// Fills in the reading half of AtkText for a field's or a label's object: its text by
// character, word, sentence and line at, before and after an offset, and where each character
// is shown, from the control's own layout. Offsets count characters (code points), as ATK's do;
// offsets, ranges, points and coordinate types arrive from outside the process and are clamped or
// refused here.
void add_text_reading(AtkTextIface* iface);

}  // namespace plat::access::atk
