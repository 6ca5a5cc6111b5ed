#pragma once

#include <cstdint>
#include <span>

#include "platform/draw/canvas.h"

namespace plat::draw::classic {

// An image from straight (not premultiplied) RGBA bytes, four per pixel, rows top first, as the
// resource reader gives icons. Transparent mask pixels have alpha 0.
// Precondition: rgba.size() == width * height * 4.
Surface surface_from_rgba(int width, int height, std::span<const std::uint8_t> rgba);

// Draws an icon with its top-left corner at (x, y), `size` pixels square, through its mask.
void paint_icon(Canvas& canvas, int x, int y, int size, const Surface& icon);

}  // namespace plat::draw::classic
