/*
 * Checks that the program's string table holds the About menu text and nothing else. Strings are
 * stored in blocks of 16, so the tests look at the text through load_string and at the raw block
 * through parse_string_block.
 */
#include "platform/resource/string_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "byte_writer.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "test_resources.h"

namespace quorvane::res::test {

namespace {

using plat::res::ResourceEntry;
namespace lang = plat::res::lang;

const std::u16string kAboutEntry = u"バージョン情報 Quorvane(&A)...";

// The narrow form of a text in code page 932, through the C library's converter.
std::string to_cp932(const std::u16string& text) {
    iconv_t converter = iconv_open("CP932", "UTF-16LE");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    // iconv counts bytes and wants a non-const pointer, hence a byte copy with two bytes per
    // UTF-16 unit.
    std::string in(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    std::string out(text.size() * 4, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    EXPECT_NE(iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left),
              static_cast<std::size_t>(-1));
    iconv_close(converter);
    // iconv lowers out_left by what it writes, so the difference is the converted length.
    out.resize(out.size() - out_left);
    return out;
}

TEST(ProgramStrings, AboutEntryHasItsText) {
    auto text = plat::res::load_string(quorvane::res::program_resources(), IDS_ABOUTBOX);
    ASSERT_TRUE(text) << text.error().message;
    ASSERT_TRUE(text.value().has_value());
    EXPECT_EQ(*text.value(), kAboutEntry);
    EXPECT_EQ(text.value()->size(), 23u);
    // The 7 Japanese characters take two bytes each and the 16 ASCII ones take one: 14 + 16 = 30.
    EXPECT_EQ(to_cp932(*text.value()).size(), 30u);
}

// One block (strings 96 to 111) holding only 101; in particular no application title, 57344.
TEST(ProgramStrings, TableHoldsOnlyTheAboutEntry) {
    std::vector<const ResourceEntry*> blocks;
    for (const ResourceEntry& entry : quorvane::res::program_resources().entries()) {
        if (entry.type == plat::res::NameOrOrdinal(std::uint16_t{6})) {
            blocks.push_back(&entry);
        }
    }
    ASSERT_EQ(blocks.size(), 1u);
    // For identifier 101 the block is 101 / 16 + 1 = 7 and the slot is 101 % 16 = 5.
    EXPECT_EQ(blocks[0]->name, plat::res::NameOrOrdinal(std::uint16_t{IDS_ABOUTBOX / 16 + 1}));
    EXPECT_EQ(blocks[0]->language, lang::kJapanese);
    auto block = plat::res::parse_string_block(blocks[0]->data);
    ASSERT_TRUE(block) << block.error().message;
    for (std::size_t i = 0; i < block.value().size(); ++i) {
        EXPECT_EQ(block.value()[i], i == IDS_ABOUTBOX % 16 ? kAboutEntry : u"") << 96 + i;
    }
    // 100 and 102 are empty slots of the existing block; the others fall in blocks that do not
    // exist. Both cases are a successful load without a value, not an error.
    const std::uint16_t absent_ids[] = {0, 100, 102, 57344, 65535};
    for (const std::uint16_t absent : absent_ids) {
        auto text = plat::res::load_string(quorvane::res::program_resources(), absent);
        ASSERT_TRUE(text) << text.error().message;
        EXPECT_FALSE(text.value().has_value()) << absent;
    }
}

}  // namespace

}  // namespace quorvane::res::test
