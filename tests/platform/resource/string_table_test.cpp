/*
 * Builds string table blocks by hand and checks how they parse. A block is 16 entries in a row,
 * each a 16-bit length followed by that many UTF-16 units, so an unused entry is a lone zero.
 * Blocks go to the parser directly, whole or cut short, or inside a resource file.
 */
#include "platform/resource/string_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "byte_writer.h"
#include "test_resources.h"

namespace plat::res::test {

namespace {

TEST(StringTable, NullTerminatedEntriesKeepTheirNul) {
    plat::res::test::ByteWriter block;
    block.u16(3).u16(u'a').u16(u'b').u16(0);
    for (int i = 1; i < 16; ++i) {
        block.u16(0);
    }
    auto parsed = plat::res::parse_string_block(block.bytes());
    ASSERT_TRUE(parsed) << parsed.error().message;
    // The explicit count of 3 keeps the NUL in the expected string; without it the constructor
    // would stop after "ab".
    EXPECT_EQ(parsed.value()[0], std::u16string(u"ab\0", 3));
}

TEST(StringTable, MalformedBlocksGiveErrors) {
    plat::res::test::ByteWriter whole;
    whole.u16(2).u16(u'h').u16(u'i');
    for (int i = 1; i < 16; ++i) {
        whole.u16(0);
    }
    ASSERT_TRUE(plat::res::parse_string_block(whole.bytes()));
    for (const auto& prefix : plat::res::test::prefixes(whole.bytes())) {
        EXPECT_FALSE(plat::res::parse_string_block(prefix)) << prefix.size() << " bytes";
    }

    plat::res::test::ByteWriter overlong;
    overlong.u16(0xFFFF).u16(u'x');
    auto file = plat::res::ResourceFile::parse(plat::res::test::make_resource_file(
        {{std::uint16_t{6}, std::uint16_t{1}, lang::kJapanese, overlong.bytes()}}));
    ASSERT_TRUE(file) << file.error().message;
    // String 3 belongs to block 3 / 16 + 1 = 1, the resource name given above. That block's first
    // length claims 65535 units where one follows.
    auto text = plat::res::load_string(file.value(), 3);
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().message.find("string table block"), std::string::npos);
}

}  // namespace

}  // namespace plat::res::test
