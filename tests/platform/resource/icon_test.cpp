/*
 * Checks the two halves of icon reading: choosing an entry from a group of sizes, and decoding one
 * image into pixels. Groups and images are built in memory as bytes, so each expected pixel can be
 * traced to its source. The error tests first show that the unchanged data is accepted, then alter
 * a field or shorten the data and expect a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_writer.h"
#include "platform/resource/icon_group.h"
#include "platform/resource/icon_image.h"
#include "platform/resource/icon_loader.h"
#include "test_resources.h"

namespace plat::res::test {

namespace {

TEST(IconGroup, ChoosesExactThenLargerThenLargest) {
    IconGroup group;
    group.entries = {{16, 16, 16, 1, 4, 0, 1},
                     {32, 32, 16, 1, 4, 0, 2},
                     {32, 32, 0, 1, 32, 0, 3},
                     {48, 48, 16, 1, 4, 0, 4}};
    // Pairs of wanted size and expected id. 32 has two exact entries, and the one with 32 bits per
    // pixel wins over the one with 4. 24 has no exact entry and takes the next larger size, 32; 64
    // exceeds them all and takes the largest, 48.
    const std::pair<int, std::uint16_t> cases[] = {{16, 1}, {32, 3}, {24, 3}, {8, 1},
                                                   {48, 4}, {40, 4}, {64, 4}};
    for (const auto& [wanted, id] : cases) {
        // The function returns an index into the entries, not an id.
        EXPECT_EQ(group.entries[plat::res::choose_icon_image(group, wanted)].id, id) << wanted;
    }
}

TEST(IconGroup, MalformedGroupsGiveErrors) {
    // Writes a 6-byte header and always one 14-byte entry, so a count of 2 promises an entry that
    // is not there.
    const auto make = [](std::uint16_t reserved, std::uint16_t type, std::uint16_t count) {
        plat::res::test::ByteWriter out;
        out.u16(reserved).u16(type).u16(count);
        out.u8(16).u8(16).u8(16).u8(0).u16(1).u16(4).u32(296).u16(1);
        return out.bytes();
    };
    ASSERT_TRUE(plat::res::parse_icon_group(make(0, 1, 1)));
    EXPECT_FALSE(plat::res::parse_icon_group(make(1, 1, 1)));
    EXPECT_FALSE(plat::res::parse_icon_group(make(0, 2, 1)));
    EXPECT_FALSE(plat::res::parse_icon_group(make(0, 1, 0)));
    EXPECT_FALSE(plat::res::parse_icon_group(make(0, 1, 2)));
    for (const auto& prefix : plat::res::test::prefixes(make(0, 1, 1))) {
        EXPECT_FALSE(plat::res::parse_icon_group(prefix)) << prefix.size() << " bytes";
    }
}

// A 2 x 2 image of the given depth: header, palette, the colour rows given (bottom row first,
// already padded) and the mask rows (bottom row first).
std::vector<std::uint8_t> small_image(std::uint16_t bit_count, std::uint32_t colours_used,
                                      const std::vector<std::uint8_t>& palette,
                                      const std::vector<std::uint8_t>& colour_rows,
                                      std::uint8_t mask_bottom, std::uint8_t mask_top) {
    plat::res::test::ByteWriter out;
    // The stored height is 4 for a 2-row image because it counts the colour rows and the mask rows
    // together.
    out.u32(40).u32(2).u32(4).u16(1).u16(bit_count).u32(0).u32(0).u32(0).u32(0);
    out.u32(colours_used).u32(0).raw(palette).raw(colour_rows);
    // A mask row has one bit per pixel, leftmost in the highest bit, padded to 4 bytes. 0x80 masks
    // the left pixel, 0x40 the right one and 0xC0 both.
    out.u8(mask_bottom).u8(0).u8(0).u8(0).u8(mask_top).u8(0).u8(0).u8(0);
    return out.bytes();
}

TEST(IconImage, DecodesEachDepthWithItsMask) {
    // Palette: 0 blue (stored B, G, R, 0), 1 red.
    const std::vector<std::uint8_t> two_colours = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};
    // Expected pixels are 0xAARRGGBB. In the 1-bit case the top row 0x80 is bits 1, 0: red, then
    // blue. The top mask 0x40 clears the alpha of the right pixel but keeps its colour, giving
    // 0xFFFF0000 and 0x000000FF. With 32 bits, one non-zero alpha is enough for the stored alphas
    // to count; when all are zero, the mask decides.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> pixels;  // Top row first.
    } cases[] = {
        {"1 bit, top right masked",
         small_image(1, 2, two_colours, {0x40, 0, 0, 0, 0x80, 0, 0, 0}, 0x00, 0x40),
         {0xFFFF0000, 0x000000FF, 0xFF0000FF, 0xFFFF0000}},
        {"8 bits of two colours",
         small_image(8, 2, two_colours, {1, 1, 0, 0, 0, 1, 0, 0}, 0x80, 0x00),
         {0xFF0000FF, 0xFFFF0000, 0x00FF0000, 0xFFFF0000}},
        {"24 bits",
         small_image(24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}, 0, 0),
         {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0xFF060504}},
        {"32 bits with alpha, mask ignored",
         small_image(32, 0, {}, {1, 2, 3, 0x80, 4, 5, 6, 0, 7, 8, 9, 0xFF, 10, 11, 12, 0x10}, 0xC0,
                     0xC0),
         {0xFF090807, 0x100C0B0A, 0x80030201, 0x00060504}},
        {"32 bits without alpha use the mask",
         small_image(32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}, 0x40, 0x00),
         {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0x00060504}},
    };
    for (const Case& c : cases) {
        auto image = plat::res::decode_icon_image(c.bytes);
        // Stops at a failed decode, since the checks below read the value.
        ASSERT_TRUE(image) << c.what << ": " << image.error().message;
        EXPECT_EQ(image.value().width, 2) << c.what;
        EXPECT_EQ(image.value().height, 2) << c.what;
        EXPECT_EQ(image.value().rgba, c.pixels) << c.what;
    }
}

TEST(IconImage, MalformedImagesGiveErrors) {
    const std::vector<std::uint8_t> two_colours = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};
    const auto good = small_image(8, 2, two_colours, {1, 1, 0, 0, 0, 1, 0, 0}, 0, 0);
    ASSERT_TRUE(plat::res::decode_icon_image(good));
    for (const auto& prefix : plat::res::test::prefixes(good)) {
        EXPECT_FALSE(plat::res::decode_icon_image(prefix)) << prefix.size() << " bytes";
    }
    // Overwrites four bytes, low byte first, in a copy of the good image, so each case has one
    // altered field.
    const auto patched = [&](std::size_t offset, std::uint32_t value) {
        auto bytes = good;
        for (std::size_t i = 0; i < 4; ++i) {
            bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
        }
        return bytes;
    };
    // Offset 12 holds two 16-bit fields, planes and then bits per pixel: 0x00080002 is 2 planes at
    // 8 bits, and 0x00030001 is 1 plane at 3 bits. The height 0xFFFFFFFC is -4 when read as
    // signed.
    const std::pair<const char*, std::vector<std::uint8_t>> bad[] = {
        {"index past the palette", small_image(8, 2, two_colours, {2, 1, 0, 0, 0, 1, 0, 0}, 0, 0)},
        {"header size too small", patched(0, 12)},
        {"header size past the end", patched(0, 0x7FFFFFFF)},
        {"zero width", patched(4, 0)},
        {"width above 256", patched(4, 257)},
        {"odd height", patched(8, 3)},
        {"negative height", patched(8, 0xFFFFFFFC)},
        {"two planes", patched(12, 0x00080002)},
        {"3 bits per pixel", patched(12, 0x00030001)},
        {"compressed", patched(16, 1)},
        {"more colours than 8 bits hold", patched(32, 257)},
        {"PNG image", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
    };
    for (const auto& [what, bytes] : bad) {
        EXPECT_FALSE(plat::res::decode_icon_image(bytes)) << what;
    }
}

}  // namespace

}  // namespace plat::res::test
