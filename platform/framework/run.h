#pragma once

// The entry point of a program built on the framework: the platform's desktop on the given
// display driver, then the application object's life (AfxWinMain).

#include <memory>

#include "platform/driver/driver.h"
#include "platform/window/thread_hooks.h"

namespace plat::res {
class ResourceFile;
}

namespace plat::framework {

// Starts the desktop on `driver`, with `resources` as the module's (what LoadIcon, LoadString and
// the dialog templates read) and `hooks` as the hooks of work that shares its thread; runs the
// application object and ends the desktop (every window and the driver with it, and its hold on
// the resources and hooks). Gives the program's exit status. Preconditions: the process has its
// application object; `resources` and the hooks outlive the call.
int run(std::unique_ptr<driver::Driver> driver, const res::ResourceFile& resources,
        window::ThreadHooks hooks = {});

}  // namespace plat::framework
