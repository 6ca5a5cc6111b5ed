#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/result.h"

namespace plat::res {

// An icon image ready to draw: 0xAARRGGBB pixels, row-major, top row first. Pixels that the
// image's mask marks transparent have alpha 0 and keep their colour bits.
struct IconImage {
    int width = 0;
    int height = 0;
    int bit_count = 0;  // Colour depth as stored: 1, 4, 8, 24 or 32.
    std::vector<std::uint32_t> rgba;
};

// Decodes the data of an icon resource: a BITMAPINFOHEADER whose height counts the colour
// bitmap and the mask, the palette (up to 8 bits per pixel), the colour rows and the 1-bit AND
// mask rows, both bottom row first with rows padded to 4 bytes. A 32-bit image with any non-zero
// alpha uses its alpha; every other image takes transparency from the mask. Sides above 256,
// compressed or PNG images, palette indices past the palette and data past the end give an
// error.
Result<IconImage> decode_icon_image(std::span<const std::uint8_t> bytes);

}  // namespace plat::res
