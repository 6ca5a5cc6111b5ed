// The Quorvane executable: the application object on a real display through SDL2. The command
// line is not read. When no display can be opened, the one line on standard error says why.
// The line goes out through stdio rather than iostreams, whose start-up costs memory that the
// program does not otherwise need. Screen readers get the windows through the accessibility
// service, which loads its bridge only when assistive technology asks for it.

#include <cstdio>

#include "platform/access/access_service.h"
#include "platform/driver/sdl/sdl_driver.h"
#include "platform/framework/run.h"

int main() {
    auto driver = plat::driver::sdl::create_sdl_driver();
    if (!driver) {
        std::fprintf(stderr, "Quorvane: %s\n", driver.error().message.c_str());
        return 1;
    }
    const auto access = plat::access::AccessService::start_if_requested("Quorvane");
    return plat::framework::run(std::move(driver).value());
}
