#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace plat::res {

// VS_FIXEDFILEINFO, the fixed part of a version block. Versions are split into a most and a
// least significant 32-bit half, each holding two 16-bit parts (1.0.0.1 is 0x00010000,
// 0x00000001).
struct FixedFileInfo {
    std::uint32_t signature = 0;  // Always 0xFEEF04BD.
    std::uint32_t struct_version = 0;
    std::uint32_t file_version_ms = 0;
    std::uint32_t file_version_ls = 0;
    std::uint32_t product_version_ms = 0;
    std::uint32_t product_version_ls = 0;
    std::uint32_t file_flags_mask = 0;
    std::uint32_t file_flags = 0;
    std::uint32_t file_os = 0;
    std::uint32_t file_type = 0;
    std::uint32_t file_subtype = 0;
    std::uint32_t file_date_ms = 0;
    std::uint32_t file_date_ls = 0;
};

struct VersionString {
    std::u16string key;
    std::u16string value;  // Without the terminating NUL.
};

// One StringTable of StringFileInfo: its key is the language and code page as eight hex digits
// ("041103a4"), its strings are in stored order.
struct VersionStringTable {
    std::u16string key;
    std::vector<VersionString> strings;
};

// One language and code page pair of VarFileInfo's Translation value.
struct Translation {
    std::uint16_t language = 0;
    std::uint16_t code_page = 0;
};

struct VersionInfo {
    FixedFileInfo fixed;
    std::vector<VersionStringTable> string_tables;
    std::vector<Translation> translations;
};

// Parses the data of a version resource: the VS_VERSIONINFO block with its fixed part, and its
// StringFileInfo and VarFileInfo children. Every block is a 16-bit length, a value length, a
// type (1 text, 0 binary), a NUL-terminated UTF-16 key, the value and the children, each part
// aligned to 4 bytes from the start of the data; a text value's length counts UTF-16 units, a
// binary one bytes. Lengths past their parent, a wrong root key or fixed-part signature, and
// unterminated keys give an error. Children with other keys are skipped.
Result<VersionInfo> parse_version_info(std::span<const std::uint8_t> bytes);

}  // namespace plat::res
