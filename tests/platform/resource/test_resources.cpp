/*
 * Helpers that make resource files in memory, load files, and derive truncated inputs and test
 * names. A resource file is built by appending entries to one writer, each leaving it on a 4-byte
 * boundary for the next.
 */
#include "test_resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "byte_writer.h"

namespace plat::res::test {
namespace {

void write_name(ByteWriter& out, const plat::res::NameOrOrdinal& name) {
    if (const auto* ordinal = std::get_if<std::uint16_t>(&name)) {
        out.ordinal(*ordinal);
    } else {
        out.text(std::get<std::u16string>(name));
    }
}

void write_entry(ByteWriter& out, const TestResource& resource) {
    ByteWriter header;
    write_name(header, resource.type);
    write_name(header, resource.name);
    header.align(4);
    header.u32(0).u16(0x1030).u16(resource.language).u32(0).u32(0);
    // The data size leaves out the padding written after the data, while the header size counts
    // the two 32-bit size fields themselves, hence the 8. Those 8 bytes also keep the header's own
    // 4-byte alignment valid once it is copied into the file.
    out.u32(static_cast<std::uint32_t>(resource.data.size()))
        .u32(static_cast<std::uint32_t>(8 + header.size()))
        .raw(header.bytes())
        .raw(resource.data)
        .align(4);
}

}  // namespace

std::vector<std::uint8_t> make_resource_file(const std::vector<TestResource>& resources) {
    ByteWriter out;
    write_entry(out, {std::uint16_t{0}, std::uint16_t{0}, 0, {}});
    for (const TestResource& resource : resources) {
        write_entry(out, resource);
    }
    return out.bytes();
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A failed open is recorded but does not stop the test: the caller goes on with an empty
    // vector.
    EXPECT_TRUE(file) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::vector<std::uint8_t>> prefixes(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::vector<std::uint8_t>> all;
    // Three bytes give prefixes of 0, 1 and 2 bytes; empty input gives none.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        all.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    }
    return all;
}

std::string test_name(std::string what) {
    for (char& c : what) {
        // Works byte by byte, so a multi-byte UTF-8 character becomes several underscores, and
        // "a-b" and "a b" end up with the same name.
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = alphanumeric ? c : '_';
    }
    return what;
}

}  // namespace plat::res::test
