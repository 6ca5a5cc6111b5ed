#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/base/result.h"
#include "platform/resource/resource_file.h"

namespace plat::res {

// Strings are stored in blocks of 16: string `id` is entry id % 16 of the block named
// id / 16 + 1. Each entry is a 16-bit length in UTF-16 units followed by that many units, with
// no NUL; a length of 0 means the block has no such string.
inline constexpr std::size_t kStringsPerBlock = 16;

using StringBlock = std::array<std::u16string, kStringsPerBlock>;

// Parses one block. Lengths that run past the end give an error; bytes after the 16th entry are
// ignored.
Result<StringBlock> parse_string_block(std::span<const std::uint8_t> bytes);

// The text of string `id` in the language that best matches `language` (ResourceFile::find
// chooses the block). The value is std::nullopt when the string does not exist: its block is
// absent or its entry has length 0 (the format cannot store an empty string). An error means
// the block exists but is malformed.
Result<std::optional<std::u16string>> load_string(const ResourceFile& file, std::uint16_t id,
                                                  std::uint16_t language = lang::kJapanese);

}  // namespace plat::res
