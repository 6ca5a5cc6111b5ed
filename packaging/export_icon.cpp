// Writes one image of the program's icon as a PNG file, for the desktop's icon theme:
//   quorvane-export-icon SIZE FILE
// SIZE is the side in pixels of an image that the icon group holds (16 or 32). The image is read
// from the resources embedded in this tool, the same bytes the program embeds.

#include <charconv>
#include <iostream>
#include <string_view>

#include "platform/base/png_writer.h"
#include "platform/resource/icon_loader.h"
#include "res/program_resources.h"
#include "res/resource.h"

namespace {

int fail(std::string_view message) {
    std::cerr << "quorvane-export-icon: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: quorvane-export-icon SIZE FILE");
    }
    const std::string_view size_text = argv[1];
    int size = 0;
    const auto [end, error] = std::from_chars(size_text.begin(), size_text.end(), size);
    if (error != std::errc() || end != size_text.end() || size <= 0) {
        return fail("SIZE must be a positive number of pixels");
    }
    auto icon = plat::res::load_icon(quorvane::res::program_resources(), IDR_MAINFRAME, size);
    if (!icon) {
        return fail(icon.error().message);
    }
    // The loader picks the nearest image; the theme's folders promise this exact size.
    if (icon.value().width != size || icon.value().height != size) {
        return fail("the icon has no image of " + std::string(size_text) + " pixels");
    }
    auto written = plat::write_png_file(argv[2], size, size, icon.value().rgba);
    if (!written) {
        return fail(written.error().message);
    }
    return 0;
}
