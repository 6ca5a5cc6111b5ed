#include "module_fixture.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "byte_writer.h"
#include "platform/resource/resource_types.h"
#include "test_resources.h"

namespace plat::window::test {
namespace {

using plat::res::test::ByteWriter;

constexpr int kSide = 32;
constexpr std::uint16_t kImageId = 1;

// The string table block that holds kFixtureStringId: sixteen counted UTF-16 strings.
std::vector<std::uint8_t> string_block() {
    ByteWriter block;
    const std::u16string_view text = kFixtureString;
    for (std::uint16_t index = 0; index < 16; ++index) {
        if (index == kFixtureStringId % 16) {
            block.u16(static_cast<std::uint16_t>(text.size()));
            for (char16_t unit : text) {
                block.u16(unit);
            }
        } else {
            block.u16(0);
        }
    }
    return block.bytes();
}

bool in_disc(int x, int y) {
    const int dx = 2 * x + 1 - kSide;
    const int dy = 2 * y + 1 - kSide;
    return dx * dx + dy * dy <= kSide * kSide;
}

// A 1-bit image: header, a two-colour palette (black, red), the colour rows and the AND mask
// (set: transparent), both bottom row first, 4 bytes a row.
std::vector<std::uint8_t> disc_image() {
    ByteWriter image;
    image.u32(40).u32(kSide).u32(2 * kSide).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    image.u32(0x00000000).u32(0x00FF0000);
    for (int pass = 0; pass < 2; ++pass) {
        const bool mask = pass == 1;
        for (int y = kSide - 1; y >= 0; --y) {
            std::uint32_t row = 0;
            for (int x = 0; x < kSide; ++x) {
                const bool bit = mask ? !in_disc(x, y) : in_disc(x, y);
                row |= bit ? std::uint32_t{0x80000000u} >> x : 0;
            }
            // Bits are stored most significant first: the row's bytes big-endian.
            for (int shift = 24; shift >= 0; shift -= 8) {
                image.u8(static_cast<std::uint8_t>(row >> shift));
            }
        }
    }
    return image.bytes();
}

std::vector<std::uint8_t> icon_group(std::uint32_t image_size) {
    ByteWriter group;
    group.u16(0).u16(1).u16(1);
    group.u8(kSide).u8(kSide).u8(2).u8(0).u16(1).u16(1).u32(image_size).u16(kImageId);
    return group.bytes();
}

res::ResourceFile make_module() {
    const std::vector<std::uint8_t> image = disc_image();
    const std::vector<std::uint8_t> bytes = plat::res::test::make_resource_file({
        {std::uint16_t{6}, static_cast<std::uint16_t>(kFixtureStringId / 16 + 1),
         res::lang::kJapanese, string_block()},
        {std::uint16_t{3}, kImageId, res::lang::kJapanese, image},
        {std::uint16_t{14}, kFixtureIconId, res::lang::kJapanese,
         icon_group(static_cast<std::uint32_t>(image.size()))},
    });
    auto parsed = res::ResourceFile::parse(bytes);
    if (!parsed) {
        std::abort();  // The fixture is made here; a parse failure is a defect of this file.
    }
    return std::move(parsed).value();
}

}  // namespace

const res::ResourceFile& fixture_module() {
    static const res::ResourceFile module = make_module();
    return module;
}

}  // namespace plat::window::test
