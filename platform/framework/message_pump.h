#pragma once

// The framework's message pump, shared by the application's loop and every modal dialog loop.

#include "platform/api/platform.h"

namespace plat::framework {

// Takes the next message from the queue (waiting until there is one), offers it to the
// pre-translation (the help key, then the target window and its parents up to the main window)
// and, unless consumed, translates and dispatches it. False when the message taken is the quit
// request. The message stays available through last_message().
bool pump_message();

// The last message that pump_message took from the queue; its word parameter is the exit status
// of a program that ends without a message loop of its own.
const MSG& last_message();

// The help key: F1 pressed with none of Shift, Ctrl and Alt.
bool is_help_key(const MSG& message);

}  // namespace plat::framework
