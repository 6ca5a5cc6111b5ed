/*
 * Compares the program's calculator and About dialog templates, as compiled into its resources,
 * with the values written out here. template_bytes finds a Japanese dialog resource by identifier,
 * parsed_template parses its bytes, and expect_items compares the controls in template order. The
 * two loading helpers report a failure and return an empty value, so the calling test goes on and
 * must check counts before it indexes. The last test feeds cut-down copies of the same bytes to
 * the parser.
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

namespace quorvane::res::test {

namespace {

using plat::res::DialogItem;
using plat::res::DialogTemplate;
using plat::res::NameOrOrdinal;
using plat::res::ResourceType;
namespace lang = plat::res::lang;

// Wraps a string as the name alternative of NameOrOrdinal, so an expected empty text is a string
// of length zero and not an ordinal.
NameOrOrdinal text(std::u16string value) {
    return value;
}

// Windows dialog templates name the predefined control classes by ordinal, so expect_items
// compares these as numbers and not as class names.
constexpr std::uint16_t kButton = 0x0080;
constexpr std::uint16_t kEdit = 0x0081;
constexpr std::uint16_t kStaticText = 0x0082;
constexpr std::uint32_t kIdOk = 1;
// The identifier is 32 bits wide in an extended template, so the static control's -1 appears as
// 0xFFFFFFFF and not 0xFFFF.
constexpr std::uint32_t kIdcStatic = 0xFFFFFFFF;

// One row of an expected control table. Extended style, help identifier and creation data have no
// column because expect_items requires them to be zero or empty for each control.
struct ExpectedItem {
    std::uint16_t window_class;
    std::uint32_t id;
    NameOrOrdinal text;
    std::int16_t x, y, cx, cy;
    std::uint32_t style;
};

void expect_items(const DialogTemplate& dialog, const std::vector<ExpectedItem>& expected) {
    // Guards the indexing below. A mismatch leaves this function only; the calling test carries
    // on.
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Counts from 1 in the failure output, while items is indexed from 0.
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

std::vector<std::uint8_t> template_bytes(std::uint16_t id) {
    const auto* entry =
        quorvane::res::program_resources().find(ResourceType::Dialog, id, lang::kJapanese);
    EXPECT_NE(entry, nullptr);
    // EXPECT_NE does not return, so the null entry needs its own exit before it is dereferenced.
    if (entry == nullptr) {
        return {};
    }
    // A lookup can fall back to another language, so finding an entry does not yet prove that it
    // is the Japanese one.
    EXPECT_EQ(entry->language, lang::kJapanese);
    return {entry->data.begin(), entry->data.end()};
}

DialogTemplate parsed_template(std::uint16_t id) {
    auto parsed = plat::res::parse_dialog_template(template_bytes(id));
    // The message is evaluated only when the check fails, so error() is not called on a successful
    // result.
    EXPECT_TRUE(parsed) << parsed.error().message;
    return parsed ? parsed.value() : DialogTemplate{};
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
    constexpr std::uint32_t kLabel = 0x50020000;
    constexpr std::uint32_t kField = 0x50810080;
    // Rows follow the template's own control order, with OK first, so reordering controls in the
    // dialog fails here even when their fields stay the same.
    expect_items(parsed_template(IDD_CALCULATOR),
                 {
                     {kButton, kIdOk, text(u"OK"), 66, 70, 50, 16, 0x50010001},
                     {kStaticText, kIdcStatic, text(u"消費電力(W)"), 7, 7, 57, 8, kLabel},
                     {kEdit, IDC_POWER, text(u""), 69, 7, 48, 14, kField},
                     {kEdit, IDC_MINUTES, text(u""), 69, 29, 48, 14, kField},
                     {kEdit, IDC_PRICE, text(u""), 86, 92, 30, 14, kField},
                     {kStaticText, kIdcStatic, text(u"利用時間(分)"), 7, 31, 50, 8, kLabel},
                     {kStaticText, kIdcStatic, text(u"電気代金(円)"), 7, 55, 46, 8, kLabel},
                     {kStaticText, kIdcStatic, text(u"1kWhあたりの値段(円)"), 7, 97, 77, 8, kLabel},
                     {kStaticText, IDC_FEE, text(u"料金"), 69, 54, 48, 8, kLabel},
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
    // Must come before items[2] is read below, since a failed load yields a template without
    // controls.
    ASSERT_EQ(dialog.items.size(), 4u);
    // The copyright wording is free, but it is one non-empty line of text.
    const auto* copyright = std::get_if<std::u16string>(&dialog.items[2].text);
    ASSERT_NE(copyright, nullptr);
    EXPECT_FALSE(copyright->empty());
    EXPECT_EQ(copyright->find_first_of(u"\r\n"), std::u16string::npos);
    expect_items(
        dialog,
        {
            {kStaticText, kIdcStatic, std::uint16_t{IDR_MAINFRAME}, 11, 17, 20, 20, 0x50000003},
            {kStaticText, kIdcStatic, text(u"Quorvane Version 1.0"), 40, 10, 119, 8, 0x50020080},
            {kStaticText, kIdcStatic, *copyright, 40, 25, 119, 8, 0x50020000},
            {kButton, kIdOk, text(u"OK"), 178, 7, 50, 16, 0x50030001},
        });
}

TEST(DialogTemplateParser, EveryTruncationOfTheProgramsTemplatesIsAnError) {
    for (const std::uint16_t id : {std::uint16_t{IDD_ABOUTBOX}, std::uint16_t{IDD_CALCULATOR}}) {
        for (const auto& prefix : plat::res::test::prefixes(template_bytes(id))) {
            auto parsed = plat::res::parse_dialog_template(prefix);
            // Stops at the first prefix that parses; the message gives the length at which that
            // happened.
            ASSERT_FALSE(parsed) << "template " << id << " cut to " << prefix.size() << " bytes";
            EXPECT_NE(parsed.error().message.find("dialog template"), std::string::npos);
        }
    }
}

}  // namespace

}  // namespace quorvane::res::test
