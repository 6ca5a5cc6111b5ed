// The Quorvane executable: the application object on a real display (Wayland natively, X11
// through SDL2; see plat::driver::open_display). The command
// line is not read. When no display can be opened, the one line on standard error says why.
// The line goes out through stdio rather than iostreams, whose start-up costs memory that the
// program does not otherwise need. Screen readers get the windows through the accessibility
// service, which loads its bridge only when assistive technology asks for it.

#include <cstdio>
#include <cstdlib>

#include "platform/access/access_service.h"
#include "platform/driver/display_choice.h"
#include "platform/framework/run.h"
#include "res/program_resources.h"

int main() {
    // The window class (WM_CLASS on X11) by which the desktop matches the windows to the desktop
    // entry's StartupWMClass, whatever the executable is called; the Wayland driver gives its
    // windows that app_id itself. A value the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", "Quorvane", 0);
    auto driver = plat::driver::open_display();
    if (!driver) {
        std::fprintf(stderr, "Quorvane: %s\n", driver.error().message.c_str());
        return 1;
    }
    const auto access = plat::access::AccessService::start_if_requested("Quorvane");
    return plat::framework::run(std::move(driver).value(), quorvane::res::program_resources(),
                                access ? access->hooks() : plat::window::ThreadHooks{});
}
