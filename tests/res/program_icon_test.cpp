/*
 * Checks the program icon at two levels: the group directory with the image resources it points
 * to, and the decoded pixels against the text maps. The pixel test also writes each image out
 * through render_icon. The last test covers failed lookups, with a group that does not exist and a
 * hand-built file whose group names an absent image.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_writer.h"
#include "icon_render.h"
#include "pixel_map.h"
#include "platform/resource/icon_group.h"
#include "platform/resource/icon_image.h"
#include "platform/resource/icon_loader.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "test_resources.h"

namespace quorvane::res::test {

namespace {

using plat::res::IconGroup;
using plat::res::ResourceType;
namespace lang = plat::res::lang;

// Reports a missing or malformed group and returns an empty one, so callers must check the entry
// count before indexing.
IconGroup program_icon_group() {
    const auto* entry = quorvane::res::program_resources().find(ResourceType::GroupIcon,
                                                                IDR_MAINFRAME, lang::kJapanese);
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr) {
        return {};
    }
    auto group = plat::res::parse_icon_group(entry->data);
    EXPECT_TRUE(group) << group.error().message;
    return group ? group.value() : IconGroup{};
}

TEST(ProgramIcon, GroupHoldsA16And32PixelImageOf16Colours) {
    const IconGroup group = program_icon_group();
    ASSERT_EQ(group.entries.size(), 2u);
    const int sides[] = {16, 32};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(sides[i]);
        const auto& entry = group.entries[i];
        EXPECT_EQ(entry.width, sides[i]);
        EXPECT_EQ(entry.height, sides[i]);
        EXPECT_EQ(entry.color_count, 16);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bit_count, 4);
        // A group entry carries just the identifier of its image; the bits are a separate Icon
        // resource, looked up here by that number.
        const auto* image =
            quorvane::res::program_resources().find(ResourceType::Icon, entry.id, lang::kJapanese);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->language, lang::kJapanese);
        EXPECT_EQ(image->data.size(), entry.bytes_in_resource);
        // Header, 16 palette colours, 4-bit colour rows and 1-bit mask rows padded to 4 bytes.
        const std::size_t side = static_cast<std::size_t>(sides[i]);
        // For side 16 this is 40 + 64 + 128 + 16 * 4 = 296 bytes; for side 32 it is 40 + 64 + 512
        // + 32 * 4 = 744.
        EXPECT_EQ(image->data.size(), 40 + 64 + side * side / 2 + side * ((side + 31) / 32 * 4));
    }
}

// The images hold exactly the pixel maps they are made from, and are written out as PNG files
// for a person to look at.
TEST(ProgramIcon, ImagesAreThePixelMaps) {
    for (const int side : {16, 32}) {
        SCOPED_TRACE(side);
        auto image = plat::res::load_icon(quorvane::res::program_resources(), IDR_MAINFRAME, side);
        ASSERT_TRUE(image) << image.error().message;
        EXPECT_EQ(image.value().width, side);
        EXPECT_EQ(image.value().height, side);
        EXPECT_EQ(image.value().bit_count, 4);
        // Starts with a slash because it is appended to directory names, as in
        // "/icon/quorvane-16.txt".
        const std::string suffix = "/quorvane-" + std::to_string(side);
        const auto map = quorvane::res::test::read_pixel_map(
            QUORVANE_RES_DIR "/icon/palette.txt", QUORVANE_RES_DIR "/icon" + suffix + ".txt");
        EXPECT_EQ(image.value().rgba, map.pixels);
        auto written =
            quorvane::res::test::render_icon(image.value(), QUORVANE_TEST_OUTPUT_DIR + suffix);
        ASSERT_TRUE(written) << written.error().message;
        std::cout << "icon written to " << written.value() << '\n';
    }
}

TEST(IconLoader, MissingGroupOrImageIsAnError) {
    EXPECT_FALSE(plat::res::load_icon(quorvane::res::program_resources(), 129, 32));
    plat::res::test::ByteWriter group;
    // A directory of one 16 x 16, 4-bit image of 296 bytes with identifier 9. The file built from
    // it holds the group alone, so load_icon finds the group and then fails on the image.
    group.u16(0).u16(1).u16(1).u8(16).u8(16).u8(16).u8(0).u16(1).u16(4).u32(296).u16(9);
    auto file = plat::res::ResourceFile::parse(plat::res::test::make_resource_file(
        {{std::uint16_t{14}, std::uint16_t{1}, lang::kJapanese, group.bytes()}}));
    ASSERT_TRUE(file) << file.error().message;
    auto image = plat::res::load_icon(file.value(), 1, 16);
    ASSERT_FALSE(image);
    EXPECT_NE(image.error().message.find("icon 9"), std::string::npos) << image.error().message;
}

}  // namespace

}  // namespace quorvane::res::test
