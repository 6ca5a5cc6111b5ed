// The Quorvane executable: the application object on a real display through SDL2. The command
// line is not read. When no display can be opened, the one line on standard error says why.
// The line goes out through stdio rather than iostreams, whose start-up costs memory that the
// program does not otherwise need.

#include <cstdio>

#include "platform/driver/sdl/sdl_driver.h"
#include "platform/framework/run.h"
#include "res/program_resources.h"

int main() {
    auto driver = plat::driver::sdl::create_sdl_driver();
    if (!driver) {
        std::fprintf(stderr, "Quorvane: %s\n", driver.error().message.c_str());
        return 1;
    }
    return plat::framework::run(std::move(driver).value(), quorvane::res::program_resources());
}
