// The Quorvane executable: the application object on a real display through SDL2. The command
// line is not read. When no display can be opened, the one line on standard error says why.

#include <iostream>

#include "platform/driver/sdl/sdl_driver.h"
#include "platform/framework/run.h"

int main() {
    auto driver = plat::driver::sdl::create_sdl_driver();
    if (!driver) {
        std::cerr << "Quorvane: " << driver.error().message << '\n';
        return 1;
    }
    return plat::framework::run(std::move(driver).value());
}
