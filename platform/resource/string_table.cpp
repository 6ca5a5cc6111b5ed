/*
 * Unpacks blocks of 16 strings and looks up single strings in them. load_string works out which
 * block holds the identifier, has ResourceFile::find choose its language, and parses the whole
 * block to reach one string.
 */
#include "platform/resource/string_table.h"

#include <utility>

#include "platform/resource/byte_reader.h"

namespace plat::res {

Result<StringBlock> parse_string_block(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes, "string table block");
    StringBlock block;
    // Entries have no offsets, so each length must be read to find the next entry.
    for (std::u16string& text : block) {
        const std::uint16_t length = reader.u16("string length");
        const auto units = reader.bytes(std::size_t{length} * 2, "string text");
        for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
            text.push_back(static_cast<char16_t>(units[i] | units[i + 1] << 8));
        }
    }
    return reader.finish(std::move(block));
}

Result<std::optional<std::u16string>> load_string(const ResourceFile& file, std::uint16_t id,
                                                  std::uint16_t language) {
    // String 100 is entry 4 of block 7: 100 / 16 + 1 is 7, and 100 % 16 is 4.
    const auto block_name = static_cast<std::uint16_t>(id / kStringsPerBlock + 1);
    const ResourceEntry* entry = file.find(ResourceType::String, block_name, language);
    if (entry == nullptr) {
        return std::optional<std::u16string>();
    }
    Result<StringBlock> block = parse_string_block(entry->data);
    if (!block) {
        return block.error();
    }
    std::u16string& text = block.value()[id % kStringsPerBlock];
    if (text.empty()) {
        return std::optional<std::u16string>();
    }
    return std::optional<std::u16string>(std::move(text));
}

}  // namespace plat::res
