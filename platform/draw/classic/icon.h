#pragma once

#include "platform/draw/canvas.h"

namespace plat::draw::classic {

// Draws an icon with its top-left corner at (x, y), `size` pixels square, through its mask: its
// pixels are 0xAARRGGBB, with alpha 0 where the mask is transparent.
void paint_icon(Canvas& canvas, int x, int y, int size, const Surface& icon);

}  // namespace plat::draw::classic
