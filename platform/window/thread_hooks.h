#pragma once

#include "platform/window/key_hook.h"
#include "platform/window/wait_hook.h"

namespace plat::window {

// The hooks of work that shares the user-interface thread with a desktop (the screen-reader
// bridge): each may be null. The desktop holds them (Desktop::set_hooks) and drops them with
// itself, so a desktop made later starts without any.
struct ThreadHooks {
    KeyHook* key = nullptr;
    WaitHook* wait = nullptr;
};

}  // namespace plat::window
