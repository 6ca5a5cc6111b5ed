// Writes the pixels of the X window with a given title as a PNG file:
//   package_x11_grab TITLE FILE
// The topmost of the windows so named is taken. Exit status 1 when there is no X server, no such
// window or the file cannot be written.

#include <iostream>
#include <string>

#include "platform/base/png_writer.h"
#include "tests/x11/x11_client.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: package_x11_grab TITLE FILE\n";
        return 1;
    }
    const plat::driver::sdl::test::X11Client x11;
    if (!x11.connected()) {
        std::cerr << "package_x11_grab: no X server\n";
        return 1;
    }
    const auto windows = x11.find_windows(argv[1]);
    if (windows.empty()) {
        std::cerr << "package_x11_grab: no window named " << argv[1] << '\n';
        return 1;
    }
    const auto image = x11.grab(windows.back());
    if (!image) {
        std::cerr << "package_x11_grab: the window cannot be read\n";
        return 1;
    }
    const auto written = plat::write_png_file(argv[2], image->width, image->height, image->pixels);
    if (!written) {
        std::cerr << "package_x11_grab: " << written.error().message << '\n';
        return 1;
    }
    return 0;
}
