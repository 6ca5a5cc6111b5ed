/*
 * Checks parsing of compiled resource files and the lookup of entries by type, name and language.
 * The test files are built in memory from lists of resources, parsed, and then searched. One table
 * covers which language is chosen when the requested one is absent; another overwrites single
 * header fields and expects an error with a message. The file must also begin with its marker
 * entry.
 */
#include "platform/resource/resource_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "byte_writer.h"
#include "platform/resource/name_or_ordinal.h"
#include "test_resources.h"

namespace plat::res::test {

namespace {

// The order of the available languages matters: when nothing closer exists, the first one in the
// file is taken.
struct FallbackCase {
    const char* what;
    std::vector<std::uint16_t> available;  // In file order.
    std::uint16_t requested;
    std::uint16_t chosen;
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const FallbackCase& c) {
    return out << c.what;
}

class LanguageFallback : public testing::TestWithParam<FallbackCase> {};

// A language identifier has its primary language in the low ten bits and the sublanguage above.
// 0x0811 is sublanguage 2 of 0x11; when absent, it falls back to sublanguage 1 of the same
// language, 0x0411. After that comes neutral, 0x0000, and last whatever the file has first.
TEST_P(LanguageFallback, ChoosesTheClosestLanguage) {
    std::vector<TestResource> resources;
    for (const std::uint16_t language : GetParam().available) {
        resources.push_back({std::uint16_t{5}, std::uint16_t{102}, language, {1, 2, 3, 4}});
    }
    // A decoy with another identifier: in the cases where 102 has no Japanese entry, the lookup
    // must not take the exact language from 103.
    resources.push_back({std::uint16_t{5}, std::uint16_t{103}, lang::kJapanese, {}});
    auto file = ResourceFile::parse(make_resource_file(resources));
    ASSERT_TRUE(file) << file.error().message;
    const ResourceEntry* entry = file.value().find(ResourceType::Dialog, 102, GetParam().requested);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->language, GetParam().chosen);
}

// 0x0811 is Japanese with a sublanguage other than the default, 0x0809 British English.
INSTANTIATE_TEST_SUITE_P(
    ResourceFile, LanguageFallback,
    testing::Values(FallbackCase{"exact", {0x0409, 0x0000, 0x0411}, 0x0411, 0x0411},
                    FallbackCase{"default sublanguage", {0x0409, 0x0000, 0x0411}, 0x0811, 0x0411},
                    FallbackCase{"exact before default", {0x0411, 0x0811}, 0x0811, 0x0811},
                    FallbackCase{"neutral", {0x0409, 0x0000, 0x0809}, 0x0411, 0x0000},
                    FallbackCase{"any, first in file", {0x0809, 0x0409}, 0x0411, 0x0809}),
    [](const auto& test) { return plat::res::test::test_name(test.param.what); });

TEST(ResourceFile, FindsNamesAndTypesAsStoredOrInAnyCase) {
    auto file = ResourceFile::parse(make_resource_file({
        {std::u16string(u"PNG"), std::u16string(u"LOGO"), lang::kJapanese, {9}},
        {std::uint16_t{5}, std::u16string(u"ABOUT"), lang::kJapanese, {7, 7}},
    }));
    ASSERT_TRUE(file) << file.error().message;
    const ResourceEntry* logo =
        file.value().find(std::u16string(u"png"), std::u16string(u"Logo"), lang::kJapanese);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(logo->data.begin(), logo->data.end()),
              std::vector<std::uint8_t>{9});
    // The stored name is ABOUT and its language Japanese, so this request for language 0 needs
    // both the case-blind match and the language fallback.
    EXPECT_NE(file.value().find(ResourceType::Dialog, std::u16string(u"about"), 0), nullptr);
    // 5 is the type of an entry here, not a name, so it must not match as one.
    EXPECT_EQ(file.value().find(ResourceType::Dialog, 5, lang::kJapanese), nullptr);
    EXPECT_EQ(file.value().find(ResourceType::Bitmap, std::u16string(u"ABOUT"), 0), nullptr);
}

// One damaged field. The value replaces four bytes, low byte first, so it can cover two 16-bit
// fields at once.
struct MalformedCase {
    const char* what;
    std::size_t offset;  // Of a 32-bit field to overwrite, counted from the file's start.
    std::uint32_t value;
};

// Names the case in test output.
std::ostream& operator<<(std::ostream& out, const MalformedCase& c) {
    return out << c.what;
}

class MalformedResourceFile : public testing::TestWithParam<MalformedCase> {};

// The file holds the marker entry at 0 and one entry at 32 with an ordinal type and name and
// four bytes of data at 64.
TEST_P(MalformedResourceFile, GivesAnError) {
    auto bytes =
        make_resource_file({{std::uint16_t{5}, std::uint16_t{1}, lang::kJapanese, {1, 2, 3, 4}}});
    // Shows that the file is valid before the change, so the error below comes from the patched
    // field.
    ASSERT_TRUE(ResourceFile::parse(bytes));
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(GetParam().offset + i) = static_cast<std::uint8_t>(GetParam().value >> (8 * i));
    }
    // With the entry's data at 64 to 67, a size of 5 ends one byte too far, and a header size of
    // 40 moves the data to 72. The huge values catch sums that wrap: in 32 bits, 64 + 0xFFFFFFFF
    // is 63 and 32 + 0xFFFFFFF0 is 16, which both look as if they fit.
    auto file = ResourceFile::parse(bytes);
    ASSERT_FALSE(file) << GetParam().what;
    EXPECT_FALSE(file.error().message.empty());
}

// Offsets 0 and 8 are the marker's data size and type; 32, 36 and 40 are the data size, header
// size and type of the real entry. 0x00410041 puts two letters A where the ordinal type was.
INSTANTIATE_TEST_SUITE_P(ResourceFile, MalformedResourceFile,
                         testing::Values(MalformedCase{"marker with data", 0, 4},
                                         MalformedCase{"marker with a string type", 8, 0x00410041},
                                         MalformedCase{"data past the end", 32, 5},
                                         MalformedCase{"huge data size", 32, 0xFFFFFFFF},
                                         MalformedCase{"header shorter than its fields", 36, 16},
                                         MalformedCase{"header past the end", 36, 40},
                                         MalformedCase{"huge header size", 36, 0xFFFFFFF0},
                                         MalformedCase{"unterminated type name", 40, 0x00410041}),
                         [](const auto& test) {
                             return plat::res::test::test_name(test.param.what);
                         });

TEST(ResourceFile, RejectsAFileWithoutTheMarkerEntry) {
    const auto bytes = make_resource_file({{std::uint16_t{5}, std::uint16_t{1}, 0, {1, 2, 3, 4}}});
    // The marker takes the first 32 bytes, so skipping them leaves the real entry, intact, at the
    // start.
    EXPECT_FALSE(ResourceFile::parse(std::span(bytes).subspan(32)));
}

}  // namespace

}  // namespace plat::res::test
