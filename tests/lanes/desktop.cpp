/*
 * Chooses the desktop driver for the lane named in the environment, and gives the lanes small
 * helpers for commands, images, the compositor and scratch files. The helpers report failure
 * through an empty value or false.
 */
#include "tests/lanes/desktop.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace quorvane::test {

namespace {

// The largest image side that read_ppm takes: far above any screen the lanes make.
constexpr int kMaximumImageSide = 16384;

}  // namespace

std::unique_ptr<Desktop> open_x11_desktop(bool with_wm);
std::unique_ptr<Desktop> open_sway_desktop(const std::string& views_script,
                                           const std::string& virtual_pointer);
std::unique_ptr<Desktop> open_gnome_desktop(const std::string& program_stderr);
std::unique_ptr<Desktop> open_kde_desktop(const std::string& program_stderr);

// An unset or unknown lane name falls through to X11 without a window manager; "wm" and "wm2" both
// ask for one.
std::unique_ptr<Desktop> open_desktop(const std::string& program_stderr) {
    const char* lane = std::getenv("QUORVANE_LANE");
    const std::string name = lane != nullptr ? lane : "bare";
    if (name == "wayland") {
        return open_sway_desktop(SWAY_VIEWS_SCRIPT, SWAY_VIRTUAL_POINTER_TOOL);
    }
    if (name == "gnome") {
        return open_gnome_desktop(program_stderr);
    }
    if (name == "kde") {
        return open_kde_desktop(program_stderr);
    }
    return open_x11_desktop(name == "wm" || name == "wm2");
}

std::string capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // The exit status is known only after the output is read, so a failing command's partial
    // output is dropped here.
    return pclose(pipe) == 0 ? output : std::string();
}

std::optional<plat::draw::Surface> read_ppm(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int maximum = 0;
    std::optional<plat::draw::Surface> surface;
    // The sides are checked before the surface is allocated. The fgetc takes the single whitespace
    // byte after the maximum; left unread, it would shift every colour by one byte.
    if (std::fscanf(file, "P6 %d %d %d", &width, &height, &maximum) == 3 && maximum == 255 &&
        width > 0 && height > 0 && width <= kMaximumImageSide && height <= kMaximumImageSide &&
        std::fgetc(file) != EOF) {
        plat::draw::Surface pixels(width, height);
        bool complete = true;
        for (int y = 0; y < height && complete; ++y) {
            for (int x = 0; x < width && complete; ++x) {
                unsigned char rgb[3];
                complete = std::fread(rgb, 1, 3, file) == 3;
                // Bytes 0x33, 0x66, 0x99 become 0xFF336699.
                pixels.at(x, y) = 0xFF000000u | (std::uint32_t{rgb[0]} << 16) |
                                  (std::uint32_t{rgb[1]} << 8) | rgb[2];
            }
        }
        if (complete) {
            surface = std::move(pixels);
        }
    }
    std::fclose(file);
    return surface;
}

bool kill_compositor() {
    const char* pid = std::getenv("QUORVANE_COMPOSITOR_PID");
    const long number = pid != nullptr ? std::strtol(pid, nullptr, 10) : 0;
    // An unset or non-numeric variable gives 0. To kill(), 0 and negative numbers mean process
    // groups or many processes, and 1 is init, hence the lower bound. True means that the signal
    // was sent, not that the process has already gone.
    return number > 1 && kill(static_cast<pid_t>(number), SIGKILL) == 0;
}

std::string scratch_file() {
    // A writable array, because mkstemp replaces the X's in place with the name it chose.
    char path[] = "/tmp/quorvane-lane-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) {
        return std::string();
    }
    // Only the path is handed on; the file stays on disk for the caller to remove.
    close(descriptor);
    return path;
}

}  // namespace quorvane::test
