#pragma once

// The entry point of a program built on the framework: the platform's desktop on the given
// display driver, then the application object's life (AfxWinMain).

#include <memory>

#include "platform/driver/driver.h"

namespace plat::framework {

// Starts the desktop on `driver`, runs the application object and ends the desktop (every
// window and the driver with it). Gives the program's exit status. Precondition: the process has
// its application object.
int run(std::unique_ptr<driver::Driver> driver);

}  // namespace plat::framework
