#include "tests/lanes/desktop.h"

#include <cstdio>
#include <cstdlib>

namespace quorvane::test {

std::unique_ptr<Desktop> open_x11_desktop(bool with_wm);
std::unique_ptr<Desktop> open_sway_desktop(const std::string& views_script);

std::unique_ptr<Desktop> open_desktop() {
    const char* lane = std::getenv("QUORVANE_LANE");
    const std::string name = lane != nullptr ? lane : "bare";
    if (name == "wayland") {
        return open_sway_desktop(SWAY_VIEWS_SCRIPT);
    }
    return open_x11_desktop(name == "wm");
}

std::string capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    return pclose(pipe) == 0 ? output : std::string();
}

}  // namespace quorvane::test
