#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace plat {

// Encodes `pixels` (0xAARRGGBB, row-major, top row first, width * height of them) as a PNG
// image with 8-bit RGBA samples, unfiltered rows and zlib compression. Sides must be 1 to
// 65535 and the pixel count must match.
Result<std::vector<std::uint8_t>> encode_png(int width, int height,
                                             std::span<const std::uint32_t> pixels);

// Encodes as above and writes the file at `path`, replacing it. Returns the bytes written.
Result<std::size_t> write_png_file(const std::string& path, int width, int height,
                                   std::span<const std::uint32_t> pixels);

}  // namespace plat
