// Writes one image of the program's icon as a PNG file, for the desktop's icon theme:
//   quorvane-export-icon SIZE FILE [FACTOR]
// SIZE is the side in pixels of an image that the icon group holds (16 or 32). The image is read
// from the resources embedded in this tool, the same bytes the program embeds. FACTOR (1 to 16,
// default 1) enlarges it by repeating each pixel FACTOR times across and down, so that the
// larger theme sizes keep the icon's hard pixel edges instead of a blurred resampling.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/base/png_writer.h"
#include "platform/resource/icon_loader.h"
#include "res/program_resources.h"
#include "res/resource.h"

namespace {

int fail(std::string_view message) {
    std::cerr << "quorvane-export-icon: " << message << '\n';
    return 1;
}

// A whole number in [1, limit] from the command line, or 0 when the text is anything else.
int parse_count(std::string_view text, int limit) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() && value >= 1 && value <= limit ? value : 0;
}

// The square image of `side` pixels (0xAARRGGBB, row-major) with every pixel made a square of
// `factor` x `factor` pixels.
std::vector<std::uint32_t> enlarge(const std::vector<std::uint32_t>& pixels, int side, int factor) {
    const int large = side * factor;
    std::vector<std::uint32_t> result(static_cast<std::size_t>(large) * large);
    for (int y = 0; y < large; ++y) {
        for (int x = 0; x < large; ++x) {
            result[static_cast<std::size_t>(y * large + x)] =
                pixels[static_cast<std::size_t>((y / factor) * side + x / factor)];
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        return fail("usage: quorvane-export-icon SIZE FILE [FACTOR]");
    }
    const std::string_view size_text = argv[1];
    const int size = parse_count(size_text, 256);
    if (size == 0) {
        return fail("SIZE must be a number of pixels from 1 to 256");
    }
    const int factor = argc == 4 ? parse_count(argv[3], 16) : 1;
    if (factor == 0) {
        return fail("FACTOR must be a whole number from 1 to 16");
    }
    auto icon = plat::res::load_icon(quorvane::res::program_resources(), IDR_MAINFRAME, size);
    if (!icon) {
        return fail(icon.error().message);
    }
    // The loader picks the nearest image; the theme's folders promise this exact size.
    if (icon.value().width != size || icon.value().height != size) {
        return fail("the icon has no image of " + std::string(size_text) + " pixels");
    }
    const int side = size * factor;
    auto written =
        plat::write_png_file(argv[2], side, side, enlarge(icon.value().rgba, size, factor));
    if (!written) {
        return fail(written.error().message);
    }
    return 0;
}
