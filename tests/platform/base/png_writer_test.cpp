/*
 * Checks the PNG encoder by taking its output apart again. Pixels go in packed as 0xAARRGGBB; the
 * test splits the bytes after the signature into chunks, inflates the image data with zlib and
 * compares the raw scanlines. Bad sizes and an unwritable path must come back as failed results.
 */
#include "platform/base/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace plat::test {

namespace {

std::uint32_t be32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // The first byte is widened before its shift, because a byte of 0x80 or more shifted by 24
    // would overflow int.
    return static_cast<std::uint32_t>(bytes.at(offset)) << 24 | bytes.at(offset + 1) << 16 |
           bytes.at(offset + 2) << 8 | bytes.at(offset + 3);
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG after its signature into chunks, checking each chunk's CRC.
std::vector<Chunk> chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> found;
    for (std::size_t offset = 8; offset < png.size();) {
        const std::uint32_t length = be32(png, offset);
        Chunk chunk{
            std::string(png.begin() + offset + 4, png.begin() + offset + 8),
            std::vector<std::uint8_t>(png.begin() + offset + 8, png.begin() + offset + 8 + length)};
        // The CRC covers the four type bytes and the data, but not the length.
        const uLong crc = crc32(0L, png.data() + offset + 4, length + 4);
        EXPECT_EQ(be32(png, offset + 8 + length), crc) << chunk.type;
        found.push_back(chunk);
        // 12 is the length, the type and the CRC at four bytes each.
        offset += 12 + length;
    }
    return found;
}

TEST(PngWriter, EncodesRgbaRowsTopFirst) {
    const std::vector<std::uint32_t> pixels = {0xFF102030, 0x80405060, 0x00708090,
                                               0x01020304, 0xFFFFFFFF, 0x00000000};
    auto png = plat::encode_png(3, 2, pixels);
    ASSERT_TRUE(png) << png.error().message;
    const auto& bytes = png.value();
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));

    const auto found = chunks(bytes);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].type, "IHDR");
    EXPECT_EQ(found[0].data, (std::vector<std::uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
    EXPECT_EQ(found[1].type, "IDAT");
    EXPECT_EQ(found[2].type, "IEND");

    // Each row is one filter byte and three pixels of four bytes: 2 * 13 = 26.
    std::vector<std::uint8_t> raw(2 * (1 + 3 * 4));
    uLongf raw_size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &raw_size, found[1].data.data(), found[1].data.size()), Z_OK);
    EXPECT_EQ(raw_size, raw.size());
    // 0xFF102030 becomes 10 20 30 FF, and the fully transparent 0x00708090 keeps its colour.
    const std::vector<std::uint8_t> expected = {
        0, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80, 0x70, 0x80, 0x90, 0x00,
        0, 0x02, 0x03, 0x04, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(raw, expected);
}

TEST(PngWriter, RejectsSizesThatDoNotMatchThePixels) {
    const std::vector<std::uint32_t> four(4);
    EXPECT_FALSE(plat::encode_png(3, 2, four));
    EXPECT_FALSE(plat::encode_png(0, 0, {}));
    // -2 times -2 is 4, the pixel count, so a check of the product alone would accept this.
    EXPECT_FALSE(plat::encode_png(-2, -2, four));
    EXPECT_TRUE(plat::encode_png(2, 2, four));
}

TEST(PngWriter, ReportsAFileThatCannotBeWritten) {
    const std::vector<std::uint32_t> one(1);
    EXPECT_FALSE(plat::write_png_file("/nonexistent-folder/x.png", 1, 1, one));
}

}  // namespace

}  // namespace plat::test
