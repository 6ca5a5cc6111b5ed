#include "platform/draw/classic/icon.h"

namespace plat::draw::classic {

Surface surface_from_rgba(int width, int height, std::span<const std::uint8_t> rgba) {
    Surface image(width, height, 0);
    for (std::size_t i = 0; i < image.pixels.size() && 4 * i + 3 < rgba.size(); ++i) {
        const std::uint8_t* p = &rgba[4 * i];
        image.pixels[i] = (Pixel{p[3]} << 24) | (Pixel{p[0]} << 16) | (Pixel{p[1]} << 8) | p[2];
    }
    return image;
}

void paint_icon(Canvas& canvas, int x, int y, int size, const Surface& icon) {
    canvas.image(icon, PixelRect{x, y, size, size});
}

}  // namespace plat::draw::classic
