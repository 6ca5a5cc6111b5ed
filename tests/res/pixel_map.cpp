/*
 * Turns a palette file and a text map into pixels: content_lines drops blank lines and ";" lines
 * from both, and read_pixel_map looks up each map character in the palette. Mismatched counts and
 * unknown keys are reported without stopping, so the caller still gets a map.
 */
#include "pixel_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace quorvane::res::test {
namespace {

std::vector<std::string> content_lines(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != ';') {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace

PixelMap read_pixel_map(const std::string& palette_path, const std::string& map_path) {
    std::map<char, std::uint32_t> palette;
    for (const std::string& line : content_lines(palette_path)) {
        std::istringstream fields(line);
        std::string key, rgb;
        fields >> key >> rgb;
        // The key "a" with "FF8000" gives 0xFFFF8000; a colour that is not hexadecimal makes stoul
        // throw.
        palette[key.at(0)] = 0xFF000000u | static_cast<std::uint32_t>(std::stoul(rgb, nullptr, 16));
    }
    EXPECT_EQ(palette.size(), 16u);
    // Added after the count check, which covers the 16 colours alone.
    palette['.'] = 0x00000000u;

    PixelMap map;
    const std::vector<std::string> rows = content_lines(map_path);
    map.size = static_cast<int>(rows.size());
    for (const std::string& row : rows) {
        EXPECT_EQ(row.size(), rows.size()) << map_path;
        for (const char key : row) {
            EXPECT_EQ(palette.count(key), 1u) << "key " << key << " in " << map_path;
            map.pixels.push_back(palette[key]);
        }
    }
    return map;
}

}  // namespace quorvane::res::test
