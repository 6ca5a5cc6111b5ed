#include "platform/draw/classic/icon.h"

namespace plat::draw::classic {

Surface surface_from_icon(const res::IconImage& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height) {
        return Surface();
    }
    Surface image;
    image.width = icon.width;
    image.height = icon.height;
    image.pixels = icon.rgba;
    return image;
}

void paint_icon(Canvas& canvas, int x, int y, int size, const Surface& icon) {
    canvas.image(icon, PixelRect{x, y, size, size});
}

}  // namespace plat::draw::classic
