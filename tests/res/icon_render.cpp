/*
 * Writes an icon as two PNG files, one at its own size and one enlarged eight times over a
 * checkerboard, so that transparent parts can be seen. The plain file comes first, and if it fails
 * the large one is not tried. On success the caller gets the path of the large one.
 */
#include "icon_render.h"

#include <cstdint>
#include <vector>

#include "platform/base/png_writer.h"

namespace quorvane::res::test {
namespace {

constexpr int kScale = 8;

// Blends a 0xAARRGGBB pixel over an opaque background of the same form.
std::uint32_t over(std::uint32_t pixel, std::uint32_t background) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t top = (pixel >> shift) & 0xFF;
        const std::uint32_t bottom = (background >> shift) & 0xFF;
        // Weighs each channel by alpha and rounds down: 255 at alpha 128 over 176 gives 54992 /
        // 255, so 215. Alpha 0 gives the background and 255 the pixel, both exactly.
        result |= ((top * alpha + bottom * (255 - alpha)) / 255) << shift;
    }
    return result;
}

std::vector<std::uint32_t> enlarged(const plat::res::IconImage& image) {
    const int width = image.width * kScale;
    const int height = image.height * kScale;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The squares are 4 output pixels wide, so each icon pixel covers two by two of them
            // and shows both greys when it is transparent.
            const std::uint32_t checker = ((x / 4 + y / 4) % 2) ? 0xFFE0E0E0u : 0xFFB0B0B0u;
            const std::uint32_t pixel =
                image.rgba[static_cast<std::size_t>(y / kScale) * image.width + x / kScale];
            pixels.push_back(over(pixel, checker));
        }
    }
    return pixels;
}

}  // namespace

plat::Result<std::string> render_icon(const plat::res::IconImage& image, const std::string& stem) {
    auto plain = plat::write_png_file(stem + ".png", image.width, image.height, image.rgba);
    if (!plain) {
        return plain.error();
    }
    const std::string path = stem + "-x8.png";
    auto large =
        plat::write_png_file(path, image.width * kScale, image.height * kScale, enlarged(image));
    if (!large) {
        return large.error();
    }
    return path;
}

}  // namespace quorvane::res::test
