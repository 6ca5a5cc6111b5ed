#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource/dialog_template.h"

namespace plat::res::test {

// One resource for a hand-made resource file.
struct TestResource {
    plat::res::NameOrOrdinal type;
    plat::res::NameOrOrdinal name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

// A resource file: the empty marker entry, then each resource's header and data, every header
// on a 4-byte boundary, as a resource compiler writes them.
std::vector<std::uint8_t> make_resource_file(const std::vector<TestResource>& resources);

// The whole content of a file; fails the calling test when it cannot be read.
std::vector<std::uint8_t> read_file(const std::string& path);

// Every prefix shorter than `bytes`, for truncation tests.
std::vector<std::vector<std::uint8_t>> prefixes(const std::vector<std::uint8_t>& bytes);

// A test name made of `what`: every character but letters and digits becomes "_".
std::string test_name(std::string what);

}  // namespace plat::res::test
