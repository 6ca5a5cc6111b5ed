/*
 * Checks two things: that the resources built into the program are byte for byte the compiled
 * resource file and hold the expected entries, and that ResourceFile parses, searches and rejects
 * files correctly. The real data comes from read_file and program_resources(), the synthetic files
 * from make_resource_file, and both kinds of file go through ResourceFile::parse before find or
 * entries() is checked. Each test builds its own input, so the tests can run in any order. ASSERT
 * guards each result that a later line dereferences, because an ASSERT leaves the test at once
 * while an EXPECT carries on.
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
#include "res/program_resources.h"
#include "test_resources.h"

namespace {

using plat::res::NameOrOrdinal;
using plat::res::ResourceEntry;
using plat::res::ResourceFile;
using plat::res::ResourceType;
namespace lang = plat::res::lang;
using quorvane_test::make_resource_file;
using quorvane_test::TestResource;

// Compared byte for byte, so the CR LF between the tags and the missing line end after the last
// tag both matter.
constexpr std::string_view manifest_text =
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
    "</assembly>";

// std::get throws when the name holds a string, so callers first assert that index() is 0.
std::uint16_t ordinal(const NameOrOrdinal& name) {
    return std::get<std::uint16_t>(name);
}

TEST(ProgramResources, EmbeddedBytesAreTheCompiledFile) {
    const auto compiled = quorvane_test::read_file(QUORVANE_RES_FILE);
    const auto embedded = quorvane::res::embedded_resource_bytes();
    // Without this, two empty sequences would compare equal and the test would pass on no data.
    ASSERT_FALSE(compiled.empty());
    // The four-iterator form also compares the lengths, so a matching prefix is not enough.
    EXPECT_TRUE(std::equal(compiled.begin(), compiled.end(), embedded.begin(), embedded.end()));
}

// Exactly these resources, each Japanese but the English manifest: no menu, accelerators,
// dialog initialisation data or other strings.
TEST(ProgramResources, HoldExactlyTheProgramsResourcesInTheirLanguages) {
    using Key = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;
    std::vector<Key> found;
    for (const ResourceEntry& entry : quorvane::res::program_resources().entries()) {
        ASSERT_EQ(entry.type.index(), 0u) << "string type " << plat::res::describe(entry.type);
        ASSERT_EQ(entry.name.index(), 0u) << "string name " << plat::res::describe(entry.name);
        found.emplace_back(ordinal(entry.type), ordinal(entry.name), entry.language);
    }
    // Tuples sort by type, then name, then language, which makes the comparison independent of the
    // order in the file. The expected list has to be kept in that same order.
    std::sort(found.begin(), found.end());
    // String resources are stored in blocks of 16, and block n starts at id (n - 1) * 16: block 7
    // starts at 96 and ends at 111. Vector equality also compares the count, so an extra or
    // duplicate entry fails as well.
    const std::vector<Key> expected = {
        {3, 1, lang::japanese},     // The 16 x 16 image.
        {3, 2, lang::japanese},     // The 32 x 32 image.
        {5, 100, lang::japanese},   // IDD_ABOUTBOX.
        {5, 102, lang::japanese},   // IDD_CALCULATOR.
        {6, 7, lang::japanese},     // The string block of 96 to 111.
        {14, 128, lang::japanese},  // IDR_MAINFRAME.
        {16, 1, lang::japanese},    // The version block.
        {24, 1, lang::english_us},  // The manifest.
    };
    EXPECT_EQ(found, expected);
}

TEST(ProgramResources, ManifestIsTheEmptyAssembly) {
    const ResourceEntry* manifest =
        quorvane::res::program_resources().find(ResourceType::manifest, 1, lang::english_us);
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->language, lang::english_us);
    // 73 characters for the opening tag, 2 for CR LF and 11 for the closing tag.
    EXPECT_EQ(manifest->data.size(), 86u);
    EXPECT_EQ(std::string(manifest->data.begin(), manifest->data.end()), manifest_text);

    // The source manifest on disk has to match too, so an editor that changes its line ends or
    // adds a final one fails here.
    const auto file = quorvane_test::read_file(QUORVANE_RES_DIR "/quorvane.manifest");
    EXPECT_EQ(std::string(file.begin(), file.end()), manifest_text);
}

// A Japanese request falls back to any language when nothing closer exists.
TEST(ProgramResources, ManifestIsFoundFromAJapaneseRequest) {
    const ResourceEntry* manifest =
        quorvane::res::program_resources().find(ResourceType::manifest, 1, lang::japanese);
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->language, lang::english_us);
}

// One lookup: the languages one dialog exists in, the language asked for and the one find must
// choose. `what` also becomes the test's name through test_name, and GoogleTest needs those names
// to be unique within the suite.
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

// The cases fix the order of preference: the exact language, the same primary language with the
// default sublanguage, neutral (0), then the first in the file. A language id keeps its primary
// language in the low 10 bits: 0x0811 and 0x0411 share 0x11 and differ in the sublanguage, 2
// against 1, so a request for 0x0811 settles for 0x0411.
TEST_P(LanguageFallback, ChoosesTheClosestLanguage) {
    std::vector<TestResource> resources;
    for (const std::uint16_t language : GetParam().available) {
        resources.push_back({std::uint16_t{5}, std::uint16_t{102}, language, {1, 2, 3, 4}});
    }
    // A Japanese dialog under another name. In the neutral case it must not win on its language
    // over the entry named 102.
    resources.push_back({std::uint16_t{5}, std::uint16_t{103}, lang::japanese, {}});
    auto file = ResourceFile::parse(make_resource_file(resources));
    ASSERT_TRUE(file) << file.error().message;
    const ResourceEntry* entry = file.value().find(ResourceType::dialog, 102, GetParam().requested);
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
    [](const auto& test) { return quorvane_test::test_name(test.param.what); });

TEST(ResourceFile, FindsNamesAndTypesAsStoredOrInAnyCase) {
    auto file = ResourceFile::parse(make_resource_file({
        {std::u16string(u"PNG"), std::u16string(u"LOGO"), lang::japanese, {9}},
        {std::uint16_t{5}, std::u16string(u"ABOUT"), lang::japanese, {7, 7}},
    }));
    ASSERT_TRUE(file) << file.error().message;
    // Stored as PNG and LOGO, asked for as png and Logo: both the type and the name are matched
    // without regard to case.
    const ResourceEntry* logo =
        file.value().find(std::u16string(u"png"), std::u16string(u"Logo"), lang::japanese);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(logo->data.begin(), logo->data.end()),
              std::vector<std::uint8_t>{9});
    // Asks for language 0 while the entry is Japanese, so this also relies on the fallback to any
    // language.
    EXPECT_NE(file.value().find(ResourceType::dialog, std::u16string(u"about"), 0), nullptr);
    // 5 is the type of the dialog entry, not its name; an ordinal must not match an entry named by
    // a string.
    EXPECT_EQ(file.value().find(ResourceType::dialog, 5, lang::japanese), nullptr);
    // The name exists, but under another type, and the fallback covers languages only.
    EXPECT_EQ(file.value().find(ResourceType::bitmap, std::u16string(u"ABOUT"), 0), nullptr);
}

// A prefix that ends inside an entry is an error; one that ends after an entry's data, before
// the next header, is a valid file of the entries before it.
TEST(ResourceFile, EveryTruncationIsAnErrorOrEndsBetweenEntries) {
    const auto bytes = quorvane_test::read_file(QUORVANE_RES_FILE);
    auto whole = ResourceFile::parse(bytes);
    ASSERT_TRUE(whole) << whole.error().message;
    std::vector<std::size_t> data_ends = {32};  // The marker entry has no data.
    for (const ResourceEntry& entry : whole.value().entries()) {
        // Entry data points into the bytes that `whole` holds, so the pointer difference is the
        // offset in the file. `whole` has to outlive this loop.
        data_ends.push_back(
            static_cast<std::size_t>(entry.data.data() - whole.value().bytes().data()) +
            entry.data.size());
    }
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        auto prefix = ResourceFile::parse(std::span(bytes).first(size));
        std::size_t whole_entries = 0;
        bool between_entries = false;
        for (std::size_t k = 0; k < data_ends.size(); ++k) {
            // Entry 0 is the marker, which entries() does not report, so it is left out of the
            // count.
            whole_entries += data_ends[k] <= size && k > 0 ? 1 : 0;
            // Data is padded to a multiple of 4, and a cut within the padding still counts as
            // between entries. Data ending at 70 allows the sizes 70, 71 and 72, while 73 already
            // lies in the next header. The marker's end at 32 allows only 32, so shorter prefixes,
            // the empty one included, must fail.
            between_entries |= data_ends[k] <= size && size <= (data_ends[k] + 3) / 4 * 4;
        }
        ASSERT_EQ(prefix.ok(), between_entries) << "prefix of " << size << " bytes";
        if (prefix) {
            EXPECT_EQ(prefix.value().entries().size(), whole_entries) << size;
        }
    }
}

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
        make_resource_file({{std::uint16_t{5}, std::uint16_t{1}, lang::japanese, {1, 2, 3, 4}}});
    // The untouched file must parse, so that a later error can only come from the overwritten
    // field.
    ASSERT_TRUE(ResourceFile::parse(bytes));
    // Writes the value low byte first, as the file stores it: 40 becomes 28 00 00 00 in
    // hexadecimal.
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(GetParam().offset + i) = static_cast<std::uint8_t>(GetParam().value >> (8 * i));
    }
    auto file = ResourceFile::parse(bytes);
    ASSERT_FALSE(file) << GetParam().what;
    EXPECT_FALSE(file.error().message.empty());
}

// The file is 68 bytes long: 32 for the marker, a 32-byte header and 4 of data. A data size of 5
// would end at 64 + 5 = 69, and a header size of 40 at 32 + 40 = 72, both past the end. The huge
// values catch sums that wrap in 32 bits: 32 + 0xFFFFFFF0 would become 16 and look as if it
// fitted.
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
                             return quorvane_test::test_name(test.param.what);
                         });

TEST(ResourceFile, RejectsAFileWithoutTheMarkerEntry) {
    const auto bytes = make_resource_file({{std::uint16_t{5}, std::uint16_t{1}, 0, {1, 2, 3, 4}}});
    // Skipping the 32 marker bytes leaves an entry that is well formed in itself, so the missing
    // marker is the only reason to reject it.
    EXPECT_FALSE(ResourceFile::parse(std::span(bytes).subspan(32)));
}

}  // namespace
