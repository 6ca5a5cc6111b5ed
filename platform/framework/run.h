#pragma once

// The entry point of a program built on the framework: the platform's desktop on the given
// display driver, then the application object's life (AfxWinMain).

#include <memory>

#include "platform/driver/driver.h"

namespace plat::res {
class ResourceFile;
}

namespace plat::framework {

// Registers `resources` as the module's (what LoadIcon, LoadString and the dialog templates read),
// starts the desktop on `driver`, runs the application object and ends the desktop (every window
// and the driver with it); the registration is dropped at the end. Gives the program's exit
// status. Preconditions: the process has its application object; `resources` outlives the call.
int run(std::unique_ptr<driver::Driver> driver, const res::ResourceFile& resources);

}  // namespace plat::framework
