/*
 * Checks the dialog template parser against bytes written field by field. One template with a
 * font, names and a control is read back in full, and a second one shows the layout without a
 * font. The damaged cases start from the first template, change one 16-bit field, may cut off the
 * end, and must each give an error. Their offsets depend on the exact layout of that template, so
 * a change to it means working them out again.
 */
#include "platform/resource/dialog_template_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "test_resources.h"

namespace plat::res::test {

namespace {

// Turns a string into the name form of NameOrOrdinal, so that the expectations compare like with
// like.
NameOrOrdinal text(std::u16string value) {
    return value;
}

// A template with DS_SETFONT, a menu and class by name, and one control with a named class,
// an ordinal text and creation data; each field has its own value.
plat::res::test::ByteWriter hand_made_template() {
    plat::res::test::ByteWriter out;
    // The style includes 0x40, DS_SETFONT, which announces the font fields after the title.
    out.u16(1).u16(0xFFFF).u32(7).u32(0x100).u32(0x80C80040).u16(1);
    out.u16(1).u16(2).u16(300).u16(200);
    out.text(u"MENU").text(u"MyClass").text(u"Title");
    out.u16(8).u16(700).u8(1).u8(0).text(u"Face");
    // Controls start on a 4-byte boundary. The header and font take 80 bytes here, so no padding
    // is added.
    out.align(4);
    // -5 is stored as 0xFFFB and must be read back as a signed coordinate.
    out.u32(9).u32(0x200).u32(0x50000000).u16(static_cast<std::uint16_t>(-5)).u16(6).u16(7).u16(8);
    out.u32(0xFFFFFFFF).text(u"Custom").ordinal(42).u16(3).u8(0xAA).u8(0xBB).u8(0xCC);
    return out;
}

TEST(DialogTemplateParser, ReadsEveryFieldOfAHandMadeTemplate) {
    auto parsed = plat::res::parse_dialog_template(hand_made_template().bytes());
    ASSERT_TRUE(parsed) << parsed.error().message;
    const DialogTemplate& dialog = parsed.value();
    EXPECT_EQ(dialog.help_id, 7u);
    EXPECT_EQ(dialog.ex_style, 0x100u);
    EXPECT_EQ(dialog.style, 0x80C80040u);
    EXPECT_EQ(dialog.cx, 300);
    EXPECT_EQ(dialog.menu, text(u"MENU"));
    EXPECT_EQ(dialog.window_class, text(u"MyClass"));
    EXPECT_EQ(dialog.caption, u"Title");
    EXPECT_EQ(dialog.point_size, 8);
    EXPECT_EQ(dialog.weight, 700);
    EXPECT_TRUE(dialog.italic);
    EXPECT_EQ(dialog.face, u"Face");
    ASSERT_EQ(dialog.items.size(), 1u);
    const DialogItem& item = dialog.items[0];
    EXPECT_EQ(item.help_id, 9u);
    EXPECT_EQ(item.ex_style, 0x200u);
    EXPECT_EQ(item.x, -5);
    EXPECT_EQ(item.cy, 8);
    EXPECT_EQ(item.id, 0xFFFFFFFFu);
    EXPECT_EQ(item.window_class, text(u"Custom"));
    EXPECT_EQ(item.text, NameOrOrdinal(std::uint16_t{42}));
    EXPECT_EQ(item.creation_data, (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC}));
}

TEST(DialogTemplateParser, WithoutSetFontThereIsNoFont) {
    plat::res::test::ByteWriter out;
    // The style lacks 0x40, so the template ends after its title, and a parser that still looked
    // for a font would run out of bytes.
    out.u16(1).u16(0xFFFF).u32(0).u32(0).u32(0x80000000).u16(0);
    out.u16(0).u16(0).u16(10).u16(10).u16(0).u16(0).text(u"T");
    auto parsed = plat::res::parse_dialog_template(out.bytes());
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed.value().face, u"");
    EXPECT_TRUE(parsed.value().items.empty());
}

// One way to spoil the template. The field is patched first and the bytes are cut afterwards, so
// the offset refers to the full template.
struct Damage {
    const char* what;
    std::size_t offset;  // Of a 16-bit field of the hand-made template.
    std::uint16_t value;
    std::size_t keep;  // Bytes kept from the start; 0 keeps all.
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const Damage& c) {
    return out << c.what;
}

class DamagedTemplate : public testing::TestWithParam<Damage> {};

// The caption case writes back the T that is already at 52, so the cut alone does the damage: the
// text fills bytes 52 to 61 and its NUL would be at 62. In the last case the size field at 122
// claims 4 bytes from 124, but the template ends at 127.
TEST_P(DamagedTemplate, GivesAnError) {
    auto out = hand_made_template();
    out.patch_u16(GetParam().offset, GetParam().value);
    auto bytes = out.bytes();
    if (GetParam().keep != 0) {
        bytes.resize(GetParam().keep);
    }
    EXPECT_FALSE(plat::res::parse_dialog_template(bytes)) << GetParam().what;
}

// Offsets: 0 version, 2 signature, 16 control count, 26 menu, 36 class, 52 caption; the
// control's creation data size is 3 bytes before the end.
INSTANTIATE_TEST_SUITE_P(DialogTemplateParser, DamagedTemplate,
                         testing::Values(Damage{"classic template", 2, 0, 0},
                                         Damage{"version 2", 0, 2, 0},
                                         Damage{"one control too many", 16, 2, 0},
                                         Damage{"all controls missing", 16, 0xFFFF, 0},
                                         Damage{"unterminated caption", 52, u'T', 62},
                                         Damage{"menu ordinal cut off", 26, 0xFFFF, 28},
                                         Damage{"creation data past the end", 122, 4, 0}),
                         [](const auto& test) {
                             // GoogleTest takes letters, digits and underscores in these names,
                             // while the descriptions contain spaces.
                             return plat::res::test::test_name(test.param.what);
                         });

}  // namespace

}  // namespace plat::res::test
