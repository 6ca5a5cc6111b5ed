#pragma once

#include "platform/draw/canvas.h"
#include "platform/resource/icon_image.h"

namespace plat::draw::classic {

// The image of an icon read from the resources: its pixels are already 0xAARRGGBB with alpha 0
// where the mask is transparent. An image whose pixel count does not match its size gives an
// empty surface.
Surface surface_from_icon(const res::IconImage& icon);

// Draws an icon with its top-left corner at (x, y), `size` pixels square, through its mask.
void paint_icon(Canvas& canvas, int x, int y, int size, const Surface& icon);

}  // namespace plat::draw::classic
