#pragma once

// The program's headers first (see atk_objects.h).
#include "platform/access/bridge_interface.h"
// Then ATK.
#include <atk/atk.h>

namespace plat::access::atk {

// AtkUtil's key event listeners, as a toolkit keeps them: atk-bridge adds one when it starts and
// hands every key it hears to the accessibility bus's device event controller, whose listeners
// (the screen reader) echo it and may take it for a command.

// Makes AtkUtil's add and remove functions for key event listeners keep them here.
void install_key_listener_functions(AtkUtilClass* util);

// Hands the key to every listener, in the order they were added; true when one of them consumed
// it.
bool deliver_key(const KeyStroke& stroke);

// Whether any listener is installed. atk-bridge installs its own, and its other event listeners
// with it, only once a screen reader has spoken to the program, and removes them when none is
// left: until then nothing the program announces reaches the bus.
bool has_key_listeners();

}  // namespace plat::access::atk
