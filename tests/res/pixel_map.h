#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::res::test {

// An icon's text pixel map turned into pixels the way the icon maker means it: 0xAARRGGBB,
// top row first, "." fully transparent black, every other key its palette colour, opaque.
struct PixelMap {
    int size = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads the palette file and one map file of res/icon/; fails the calling test on bad input.
PixelMap read_pixel_map(const std::string& palette_path, const std::string& map_path);

}  // namespace quorvane::res::test
