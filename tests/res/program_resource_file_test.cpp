#include "platform/resource/resource_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/resource/name_or_ordinal.h"
#include "res/program_resources.h"
#include "test_resources.h"

namespace quorvane::res::test {

namespace {

using plat::res::NameOrOrdinal;
using plat::res::ResourceEntry;
using plat::res::ResourceFile;
using plat::res::ResourceType;
namespace lang = plat::res::lang;

std::uint16_t ordinal(const NameOrOrdinal& name) {
    return std::get<std::uint16_t>(name);
}

constexpr std::string_view kManifestText =
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
    "</assembly>";

TEST(ProgramResources, EmbeddedBytesAreTheCompiledFile) {
    const auto compiled = plat::res::test::read_file(QUORVANE_RES_FILE);
    const auto embedded = quorvane::res::embedded_resource_bytes();
    ASSERT_FALSE(compiled.empty());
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
    std::sort(found.begin(), found.end());
    const std::vector<Key> expected = {
        {3, 1, lang::kJapanese},     // The 16 x 16 image.
        {3, 2, lang::kJapanese},     // The 32 x 32 image.
        {5, 100, lang::kJapanese},   // IDD_ABOUTBOX.
        {5, 102, lang::kJapanese},   // IDD_CALCULATOR.
        {6, 7, lang::kJapanese},     // The string block of 96 to 111.
        {14, 128, lang::kJapanese},  // IDR_MAINFRAME.
        {16, 1, lang::kJapanese},    // The version block.
        {24, 1, lang::kEnglishUs},   // The manifest.
    };
    EXPECT_EQ(found, expected);
}

TEST(ProgramResources, ManifestIsTheEmptyAssembly) {
    const ResourceEntry* manifest =
        quorvane::res::program_resources().find(ResourceType::Manifest, 1, lang::kEnglishUs);
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->language, lang::kEnglishUs);
    EXPECT_EQ(manifest->data.size(), 86u);
    EXPECT_EQ(std::string(manifest->data.begin(), manifest->data.end()), kManifestText);

    const auto file = plat::res::test::read_file(QUORVANE_RES_DIR "/quorvane.manifest");
    EXPECT_EQ(std::string(file.begin(), file.end()), kManifestText);
}

// A Japanese request falls back to any language when nothing closer exists.
TEST(ProgramResources, ManifestIsFoundFromAJapaneseRequest) {
    const ResourceEntry* manifest =
        quorvane::res::program_resources().find(ResourceType::Manifest, 1, lang::kJapanese);
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->language, lang::kEnglishUs);
}

// A prefix that ends inside an entry is an error; one that ends after an entry's data, before
// the next header, is a valid file of the entries before it.
TEST(ResourceFile, EveryTruncationIsAnErrorOrEndsBetweenEntries) {
    const auto bytes = plat::res::test::read_file(QUORVANE_RES_FILE);
    auto whole = ResourceFile::parse(bytes);
    ASSERT_TRUE(whole) << whole.error().message;
    std::vector<std::size_t> data_ends = {32};  // The marker entry has no data.
    for (const ResourceEntry& entry : whole.value().entries()) {
        data_ends.push_back(
            static_cast<std::size_t>(entry.data.data() - whole.value().bytes().data()) +
            entry.data.size());
    }
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        auto prefix = ResourceFile::parse(std::span(bytes).first(size));
        std::size_t whole_entries = 0;
        bool between_entries = false;
        for (std::size_t k = 0; k < data_ends.size(); ++k) {
            whole_entries += data_ends[k] <= size && k > 0 ? 1 : 0;
            between_entries |= data_ends[k] <= size && size <= (data_ends[k] + 3) / 4 * 4;
        }
        ASSERT_EQ(prefix.ok(), between_entries) << "prefix of " << size << " bytes";
        if (prefix) {
            EXPECT_EQ(prefix.value().entries().size(), whole_entries) << size;
        }
    }
}

}  // namespace

}  // namespace quorvane::res::test
