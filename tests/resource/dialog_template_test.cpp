/*
 * Tests the dialog template parser on two kinds of input. The program's own calculator and About
 * templates are loaded by template_bytes, parsed by parsed_template and compared with tables of
 * expected controls. A hand-made template from hand_made_template then covers forms those two
 * lack, such as a menu and classes given by name and creation data. The same hand-made bytes,
 * patched or cut by the Damage cases, must be rejected, so a change to that builder also shifts
 * the offsets listed there.
 */
#include "platform/resource/dialog_template_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "test_resources.h"

namespace {

using plat::res::DialogItem;
using plat::res::DialogTemplate;
using plat::res::NameOrOrdinal;
using plat::res::ResourceType;
namespace lang = plat::res::lang;

// Ordinals by which Windows dialog templates refer to the predefined control classes; expect_items
// wraps them in NameOrOrdinal, so a class given by name would not match.
constexpr std::uint16_t button = 0x0080;
constexpr std::uint16_t edit = 0x0081;
constexpr std::uint16_t static_text = 0x0082;
constexpr std::uint32_t idok = 1;
// The value -1 in the 32-bit identifier field of an extended template. Several labels share it, so
// it does not single out a control.
constexpr std::uint32_t idc_static = 0xFFFFFFFF;

// Holds what differs between controls. The fields that are zero or empty throughout both dialogs
// are checked in expect_items instead.
struct ExpectedItem {
    std::uint16_t window_class;
    std::uint32_t id;
    NameOrOrdinal text;
    std::int16_t x, y, cx, cy;
    std::uint32_t style;
};

std::vector<std::uint8_t> template_bytes(std::uint16_t id) {
    const auto* entry =
        quorvane::res::program_resources().find(ResourceType::dialog, id, lang::japanese);
    EXPECT_NE(entry, nullptr);
    // The failed expectation above does not leave the function, so this avoids reading through a
    // null entry. The empty result then fails to parse.
    if (entry == nullptr) {
        return {};
    }
    // The lookup may settle for another language, so the entry's own language is checked as well.
    EXPECT_EQ(entry->language, lang::japanese);
    return {entry->data.begin(), entry->data.end()};
}

DialogTemplate parsed_template(std::uint16_t id) {
    auto parsed = plat::res::parse_dialog_template(template_bytes(id));
    EXPECT_TRUE(parsed) << parsed.error().message;
    // An empty template lets the calling test run on; its comparisons then fail too, after the
    // parser's message has been reported.
    return parsed ? parsed.value() : DialogTemplate{};
}

void expect_items(const DialogTemplate& dialog, const std::vector<ExpectedItem>& expected) {
    // Stops before the loop could index past the shorter list. It returns from this helper only,
    // not from the test.
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogItem& item = dialog.items[i];
        EXPECT_EQ(item.window_class, NameOrOrdinal(expected[i].window_class));
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
        EXPECT_EQ(item.style, expected[i].style);
        EXPECT_EQ(item.ex_style, 0u);
        EXPECT_EQ(item.help_id, 0u);
        EXPECT_TRUE(item.creation_data.empty());
    }
}

// Turns a literal into the string alternative of NameOrOrdinal, which is distinct from an ordinal
// even when the string is empty.
NameOrOrdinal text(std::u16string value) {
    return value;
}

TEST(CalculatorTemplate, HeaderAsStated) {
    const DialogTemplate dialog = parsed_template(IDD_CALCULATOR);
    EXPECT_EQ(dialog.help_id, 0u);
    EXPECT_EQ(dialog.ex_style, 0x00040000u);
    EXPECT_EQ(dialog.style, 0x90CA00C0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, 123);
    EXPECT_EQ(dialog.cy, 114);
    EXPECT_EQ(dialog.menu, text(u""));
    EXPECT_EQ(dialog.window_class, text(u""));
    EXPECT_EQ(dialog.caption, u"Quorvane");
    EXPECT_EQ(dialog.point_size, 11);
    EXPECT_EQ(dialog.weight, 400);
    EXPECT_FALSE(dialog.italic);
    EXPECT_EQ(dialog.charset, 128);
    // Full-width Ｍ and Ｓ, an ASCII space, full-width Ｐ, then 明朝.
    EXPECT_EQ(dialog.face, u"\uFF2D\uFF33 \uFF30\u660E\u671D");
}

TEST(CalculatorTemplate, ControlsAsStated) {
    constexpr std::uint32_t label = 0x50020000;
    constexpr std::uint32_t field = 0x50810080;
    // The table is in template order, not in screen order: OK comes first although it sits below
    // the first two input fields.
    expect_items(parsed_template(IDD_CALCULATOR),
                 {
                     {button, idok, text(u"OK"), 66, 70, 50, 16, 0x50010001},
                     {static_text, idc_static, text(u"消費電力(W)"), 7, 7, 57, 8, label},
                     {edit, IDC_POWER, text(u""), 69, 7, 48, 14, field},
                     {edit, IDC_MINUTES, text(u""), 69, 29, 48, 14, field},
                     {edit, IDC_PRICE, text(u""), 86, 92, 30, 14, field},
                     {static_text, idc_static, text(u"利用時間(分)"), 7, 31, 50, 8, label},
                     {static_text, idc_static, text(u"電気代金(円)"), 7, 55, 46, 8, label},
                     {static_text, idc_static, text(u"1kWhあたりの値段(円)"), 7, 97, 77, 8, label},
                     {static_text, IDC_FEE, text(u"料金"), 69, 54, 48, 8, label},
                 });
}

TEST(AboutTemplate, HeaderAsStated) {
    const DialogTemplate dialog = parsed_template(IDD_ABOUTBOX);
    EXPECT_EQ(dialog.help_id, 0u);
    EXPECT_EQ(dialog.ex_style, 0u);
    EXPECT_EQ(dialog.style, 0x80C800C8u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, 235);
    EXPECT_EQ(dialog.cy, 55);
    EXPECT_EQ(dialog.menu, text(u""));
    EXPECT_EQ(dialog.window_class, text(u""));
    EXPECT_EQ(dialog.caption, u"バージョン情報 Quorvane");
    EXPECT_EQ(dialog.point_size, 9);
    EXPECT_EQ(dialog.weight, 0);
    EXPECT_FALSE(dialog.italic);
    EXPECT_EQ(dialog.charset, 1);
    EXPECT_EQ(dialog.face, u"MS UI Gothic");
}

TEST(AboutTemplate, ControlsAsStated) {
    const DialogTemplate dialog = parsed_template(IDD_ABOUTBOX);
    ASSERT_EQ(dialog.items.size(), 4u);
    // The copyright wording is free, but it is one non-empty line of text.
    const auto* copyright = std::get_if<std::u16string>(&dialog.items[2].text);
    ASSERT_NE(copyright, nullptr);
    EXPECT_FALSE(copyright->empty());
    EXPECT_EQ(copyright->find_first_of(u"\r\n"), std::u16string::npos);
    // The third row repeats the text just read from the dialog, so for that control only the
    // class, identifier, geometry and style are really pinned.
    expect_items(
        dialog,
        {
            {static_text, idc_static, std::uint16_t{IDR_MAINFRAME}, 11, 17, 20, 20, 0x50000003},
            {static_text, idc_static, text(u"Quorvane Version 1.0"), 40, 10, 119, 8, 0x50020080},
            {static_text, idc_static, *copyright, 40, 25, 119, 8, 0x50020000},
            {button, idok, text(u"OK"), 178, 7, 50, 16, 0x50030001},
        });
}

TEST(DialogTemplateParser, EveryTruncationOfTheProgramsTemplatesIsAnError) {
    for (const std::uint16_t id : {std::uint16_t{IDD_ABOUTBOX}, std::uint16_t{IDD_CALCULATOR}}) {
        for (const auto& prefix : quorvane_test::prefixes(template_bytes(id))) {
            auto parsed = plat::res::parse_dialog_template(prefix);
            ASSERT_FALSE(parsed) << "template " << id << " cut to " << prefix.size() << " bytes";
            // Besides failing, the error has to name the kind of resource that was being read.
            EXPECT_NE(parsed.error().message.find("dialog template"), std::string::npos);
        }
    }
}

// A template with DS_SETFONT, a menu and class by name, and one control with a named class,
// an ordinal text and creation data; each field has its own value.
quorvane_test::ByteWriter hand_made_template() {
    quorvane_test::ByteWriter out;
    // Version 1 and the signature 0xFFFF mark the extended format. Then come help identifier,
    // extended style, style and a control count of 1; the 0x40 bit of the style announces the font
    // fields written further down.
    out.u16(1).u16(0xFFFF).u32(7).u32(0x100).u32(0x80C80040).u16(1);
    out.u16(1).u16(2).u16(300).u16(200);
    // Menu, class and caption start at 26, 36 and 52: "MENU" with its terminator takes 10 bytes
    // and "MyClass" takes 16. The damage cases rely on these positions.
    out.text(u"MENU").text(u"MyClass").text(u"Title");
    out.u16(8).u16(700).u8(1).u8(0).text(u"Face");
    // Controls start on a 4-byte boundary. The face name ends at 80, so nothing is added now, but
    // a string of another length above would need the padding.
    out.align(4);
    out.u32(9).u32(0x200).u32(0x50000000).u16(static_cast<std::uint16_t>(-5)).u16(6).u16(7).u16(8);
    // The creation data size, 3, lands at offset 122 and its bytes at 124 to 126, the end of the
    // template.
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
    // Weight, italic and charset lie next to each other, so a misread width in one would shift the
    // face name as well.
    EXPECT_TRUE(dialog.italic);
    EXPECT_EQ(dialog.face, u"Face");
    ASSERT_EQ(dialog.items.size(), 1u);
    const DialogItem& item = dialog.items[0];
    EXPECT_EQ(item.help_id, 9u);
    EXPECT_EQ(item.ex_style, 0x200u);
    // Written as 0xFFFB; it comes back as -5 only if the coordinate is read as signed.
    EXPECT_EQ(item.x, -5);
    EXPECT_EQ(item.cy, 8);
    // Fails if just 16 bits of the identifier are read.
    EXPECT_EQ(item.id, 0xFFFFFFFFu);
    EXPECT_EQ(item.window_class, text(u"Custom"));
    EXPECT_EQ(item.text, NameOrOrdinal(std::uint16_t{42}));
    EXPECT_EQ(item.creation_data, (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC}));
}

TEST(DialogTemplateParser, WithoutSetFontThereIsNoFont) {
    quorvane_test::ByteWriter out;
    // The style lacks the 0x40 bit, so the data ends after the caption. A parser that still looked
    // for font fields would run out of bytes.
    out.u16(1).u16(0xFFFF).u32(0).u32(0).u32(0x80000000).u16(0);
    // Position 0, 0 and size 10, 10, followed by two zero words for no menu and the default class.
    out.u16(0).u16(0).u16(10).u16(10).u16(0).u16(0).text(u"T");
    auto parsed = plat::res::parse_dialog_template(out.bytes());
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed.value().face, u"");
    EXPECT_TRUE(parsed.value().items.empty());
}

// One way to spoil the hand-made template: overwrite a 16-bit field, then optionally cut the end
// off.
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

// Runs once for each case below. The "unterminated caption" case writes back the T that is already
// at 52; its damage is the cut to 62 bytes, which removes the terminator after "Title". The "menu
// ordinal cut off" case turns the first menu word into the ordinal marker and ends the data at 28,
// before the number. The creation data case claims 4 bytes where 3 remain.
TEST_P(DamagedTemplate, GivesAnError) {
    auto out = hand_made_template();
    // The patch is applied to the full template, before the cut, so its offset is in range
    // whatever keep says.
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
                             // The descriptions contain spaces, which are not allowed in a
                             // parameterised test's name.
                             return quorvane_test::test_name(test.param.what);
                         });

}  // namespace
