#pragma once

#include "platform/access/atk/atk_objects.h"

namespace plat::access::atk {

// Fills in AtkEditableText for a field's object: every call acts through the field's own editing
// (typing, its clipboard commands), so the field's limit, undo and notifications apply. Every
// offset, length and string arrives from outside the process and is checked here: positions
// outside the text are clamped as a GTK entry clamps them, and a string that is not UTF-8 is
// refused.
void editable_text_init(gpointer interface, gpointer data);

}  // namespace plat::access::atk
