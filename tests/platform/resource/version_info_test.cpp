/*
 * Assembles a version resource byte by byte and checks what the parser takes from it. The root
 * block holds the fixed information and two children, one with an unknown key and one with the
 * translations. Each block starts with a length that is known only once its content is written, so
 * it is first written as zero and patched afterwards.
 */
#include "platform/resource/version_info.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "platform/resource/dialog_template_parser.h"
#include "test_resources.h"

namespace plat::res::test {

namespace {

TEST(VersionInfoParser, ReadsAHandMadeBlockAndSkipsUnknownChildren) {
    plat::res::test::ByteWriter out;
    out.u16(0).u16(52).u16(0).text(u"VS_VERSION_INFO").align(4);
    out.u32(0xFEEF04BD).u32(0x10000).u32(0x20003).u32(0x40005);
    // Four values above and nine here make 13 x 4 = 52 bytes, the value length in the root's
    // header. The last of them, 8, is the low half of the file date.
    for (int i = 0; i < 9; ++i) {
        out.u32(static_cast<std::uint32_t>(i));
    }
    const std::size_t unknown = out.size();
    out.u16(0).u16(0).u16(1).text(u"Other").align(4);
    // The length is taken after the alignment, so it spans the padding and the next sibling starts
    // right where this block ends.
    out.patch_u16(unknown, static_cast<std::uint16_t>(out.size() - unknown));
    const std::size_t var = out.size();
    out.u16(0).u16(0).u16(1).text(u"VarFileInfo").align(4);
    const std::size_t translation = out.size();
    out.u16(0)
        .u16(8)
        .u16(0)
        .text(u"Translation")
        .align(4)
        .u16(0x0409)
        .u16(1252)
        .u16(0x0411)
        .u16(932);
    // The 8 value bytes are two pairs of language and code page. All three enclosing lengths are
    // measured from the same end, since the blocks close together.
    out.patch_u16(translation, static_cast<std::uint16_t>(out.size() - translation));
    out.patch_u16(var, static_cast<std::uint16_t>(out.size() - var));
    out.patch_u16(0, static_cast<std::uint16_t>(out.size()));

    auto parsed = plat::res::parse_version_info(out.bytes());
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed.value().fixed.file_version_ms, 0x20003u);
    EXPECT_EQ(parsed.value().fixed.file_date_ls, 8u);
    EXPECT_TRUE(parsed.value().string_tables.empty());
    ASSERT_EQ(parsed.value().translations.size(), 2u);
    EXPECT_EQ(parsed.value().translations[0].code_page, 1252);
    EXPECT_EQ(parsed.value().translations[1].language, 0x0411);
}

}  // namespace

}  // namespace plat::res::test
