#include "platform/resource/version_info.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "platform/resource/dialog_template_parser.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "test_resources.h"

namespace quorvane::res::test {

namespace {

using plat::res::ResourceType;
using plat::res::VersionInfo;
namespace lang = plat::res::lang;

// One way to spoil the block: the 16-bit field at the offset is replaced by the value, and the
// rest stays as compiled.
struct Damage {
    const char* what;
    std::size_t offset;  // Of a 16-bit field of the program's version block.
    std::uint16_t value;
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const Damage& c) {
    return out << c.what;
}

// The offsets follow from the block layout. The root has a 6-byte header and a 32-byte key with
// its terminator, which ends at 38 and is padded to 40. The fixed part takes 52 bytes, up to 92.
// StringFileInfo adds a 6-byte header and a 30-byte key, so its first table starts at 128.
// Changing what precedes these points in the resource moves them.
class DamagedVersionBlock : public testing::TestWithParam<Damage> {};

// Offsets: 0 the root's length, 2 its value length, 6 its key, 40 the fixed part's signature;
// StringFileInfo begins at 92 and its first table at 128.
INSTANTIATE_TEST_SUITE_P(VersionInfoParser, DamagedVersionBlock,
                         testing::Values(Damage{"root longer than the data", 0, 0xFFFF},
                                         Damage{"root shorter than its header", 0, 4},
                                         Damage{"fixed part of the wrong size", 2, 50},
                                         Damage{"wrong root key", 6, u'W'},
                                         Damage{"bad signature", 40, 0},
                                         Damage{"child longer than its parent", 92, 0x7FF0},
                                         Damage{"grandchild longer than its parent", 128, 0x7FF0},
                                         Damage{"child shorter than its header", 92, 2}),
                         [](const auto& test) {
                             // Test names may hold just letters, digits and underscores, while the
                             // descriptions contain spaces.
                             return plat::res::test::test_name(test.param.what);
                         });

std::vector<std::uint8_t> version_bytes() {
    const auto* entry =
        quorvane::res::program_resources().find(ResourceType::Version, 1, lang::kJapanese);
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr) {
        return {};
    }
    // Guards against a lookup that fell back to another language.
    EXPECT_EQ(entry->language, lang::kJapanese);
    return {entry->data.begin(), entry->data.end()};
}

VersionInfo program_version() {
    auto parsed = plat::res::parse_version_info(version_bytes());
    EXPECT_TRUE(parsed) << parsed.error().message;
    return parsed ? parsed.value() : VersionInfo{};
}

TEST(ProgramVersion, FixedPartAsStated) {
    // Held by value, because the VersionInfo it comes from is a temporary that ends with this
    // statement.
    const auto fixed = program_version().fixed;
    EXPECT_EQ(fixed.signature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.file_version_ms, 0x00010000u);
    EXPECT_EQ(fixed.file_version_ls, 0x00000001u);
    EXPECT_EQ(fixed.product_version_ms, 0x00010000u);
    EXPECT_EQ(fixed.product_version_ls, 0x00000001u);
    EXPECT_EQ(fixed.file_flags_mask, 0x3Fu);
    EXPECT_EQ(fixed.file_flags, 0u);
    EXPECT_EQ(fixed.file_os, 4u);
    EXPECT_EQ(fixed.file_type, 1u);
    EXPECT_EQ(fixed.file_subtype, 0u);
    EXPECT_EQ(fixed.file_date_ms, 0u);
    EXPECT_EQ(fixed.file_date_ls, 0u);
}

TEST(ProgramVersion, OneJapaneseStringBlockWithEightKeysInOrder) {
    const VersionInfo info = program_version();
    ASSERT_EQ(info.string_tables.size(), 1u);
    // The key is the language 0411 followed by the code page 03a4 in hexadecimal, the same pair
    // that the translation entry carries as numbers.
    EXPECT_EQ(info.string_tables[0].key, u"041103a4");
    const auto& strings = info.string_tables[0].strings;
    const std::vector<std::u16string> keys = {
        u"CompanyName",    u"FileDescription",  u"FileVersion", u"InternalName",
        u"LegalCopyright", u"OriginalFilename", u"ProductName", u"ProductVersion"};
    ASSERT_EQ(strings.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(strings[i].key, keys[i]);
        EXPECT_FALSE(strings[i].value.empty()) << i;
    }
    EXPECT_EQ(strings[2].value, u"1.0.0.1");
    EXPECT_EQ(strings[3].value, u"Quorvane.exe");
    EXPECT_EQ(strings[5].value, u"Quorvane.exe");
    EXPECT_EQ(strings[7].value, u"1.0.0.1");
}

// The About box and the version block carry the same copyright notice.
TEST(ProgramVersion, CopyrightMatchesTheAboutBox) {
    const auto* entry = quorvane::res::program_resources().find(ResourceType::Dialog, IDD_ABOUTBOX,
                                                                lang::kJapanese);
    ASSERT_NE(entry, nullptr);
    auto about = plat::res::parse_dialog_template(entry->data);
    ASSERT_TRUE(about) << about.error().message;
    ASSERT_EQ(about.value().items.size(), 4u);
    const VersionInfo info = program_version();
    ASSERT_EQ(info.string_tables.size(), 1u);
    ASSERT_EQ(info.string_tables[0].strings.size(), 8u);
    EXPECT_EQ(about.value().items[2].text,
              plat::res::NameOrOrdinal(info.string_tables[0].strings[4].value));
}

TEST(ProgramVersion, TranslationIsJapaneseCodePage932) {
    const auto translations = program_version().translations;
    ASSERT_EQ(translations.size(), 1u);
    EXPECT_EQ(translations[0].language, 0x0411);
    // 0x03A4 is 932.
    EXPECT_EQ(translations[0].code_page, 0x03A4);
}

TEST(VersionInfoParser, EveryTruncationIsAnError) {
    for (const auto& prefix : plat::res::test::prefixes(version_bytes())) {
        EXPECT_FALSE(plat::res::parse_version_info(prefix)) << prefix.size() << " bytes";
    }
}

TEST_P(DamagedVersionBlock, GivesAnError) {
    auto bytes = version_bytes();
    // Keeps the patched offsets, of which 128 is the highest, inside the block; a failed load
    // gives no bytes and stops here.
    ASSERT_GT(bytes.size(), 0x9Cu);
    // Fields are little-endian, so the low byte goes first: 0x7FF0 is written as F0 7F.
    bytes.at(GetParam().offset) = static_cast<std::uint8_t>(GetParam().value);
    bytes.at(GetParam().offset + 1) = static_cast<std::uint8_t>(GetParam().value >> 8);
    EXPECT_FALSE(plat::res::parse_version_info(bytes)) << GetParam().what;
}

}  // namespace

}  // namespace quorvane::res::test
