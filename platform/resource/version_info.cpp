/*
 * Reads a version resource, a tree of blocks that can hold a key, a value and child blocks.
 * read_block checks one block against its parent's end and works out where its parts lie;
 * for_each_child steps through the children and hands them to a callback. parse_version_info takes
 * the fixed numbers from the root, then sends its children by key to the string or translation
 * reader, which append to the same VersionInfo. Block offsets count from the start of the
 * resource, and the first error ends the walk.
 */
#include "platform/resource/version_info.h"

#include <functional>
#include <optional>
#include <utility>

#include "platform/resource/byte_reader.h"

namespace plat::res {
namespace {

constexpr std::size_t kBlockHeaderSize = 6;
constexpr std::size_t kFixedInfoSize = 52;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint16_t kTextType = 1;

// One block's place in the data: [begin, end) holds it, its value spans [value_begin,
// value_end), its children start at children_begin.
struct Block {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::u16string key;
    std::uint16_t type = 0;
    std::size_t value_begin = 0;
    std::size_t value_end = 0;
    std::size_t children_begin = 0;
};

std::size_t align4(std::size_t offset) {
    return (offset + 3) / 4 * 4;
}

std::string at(std::size_t offset) {
    return " at offset " + std::to_string(offset);
}

// Reads the block at `begin`, which must end by `limit` (its parent's end).
Result<Block> read_block(std::span<const std::uint8_t> data, std::size_t begin, std::size_t limit) {
    ByteReader reader(data.first(limit), "version block");
    reader.seek(begin, "block");
    Block block;
    block.begin = begin;
    const std::uint16_t length = reader.u16("block length");
    const std::uint16_t value_length = reader.u16("value length");
    block.type = reader.u16("block type");
    if (reader.failed()) {
        return reader.error();
    }
    // The minimum length also guarantees that for_each_child moves forward; a length of 0 would
    // keep it on the same block forever.
    if (length < kBlockHeaderSize || length > limit - begin) {
        return Error{"version block: the block" + at(begin) + " claims " + std::to_string(length) +
                     " bytes, but its parent leaves " + std::to_string(limit - begin)};
    }
    block.end = begin + length;
    ByteReader inside(data.first(block.end), "version block" + at(begin));
    inside.seek(begin + kBlockHeaderSize, "key");
    block.key = inside.string("key");
    // For a root at 0, the header and the key VS_VERSION_INFO with its NUL end at 6 + 32 = 38, so
    // the value starts at 40; a value of 52 bytes then ends at 92.
    inside.align(4);
    block.value_begin = inside.offset();
    // Text values count their length in UTF-16 units, other values in bytes: a stored 5 means 10
    // bytes of text.
    const std::size_t value_bytes = block.type == kTextType ? value_length * 2u : value_length;
    inside.bytes(value_bytes, "value");
    if (inside.failed()) {
        return inside.error();
    }
    block.value_end = block.value_begin + value_bytes;
    // A block may end without padding. When value and block both end at 50, aligning gives 52, so
    // the limit sets children_begin to the block's end, which means no children.
    block.children_begin = std::min(align4(block.value_end), block.end);
    return block;
}

// Calls `visit` on each child of `parent` in order; stops at the first error.
std::optional<Error> for_each_child(
    std::span<const std::uint8_t> data, const Block& parent,
    const std::function<std::optional<Error>(const Block&)>& visit) {
    // The next offset is aligned before the comparison, since padding after the last child may
    // reach or pass the parent's end.
    for (std::size_t offset = parent.children_begin; align4(offset) < parent.end;) {
        Result<Block> child = read_block(data, align4(offset), parent.end);
        if (!child) {
            return child.error();
        }
        if (auto error = visit(child.value())) {
            return error;
        }
        offset = child.value().end;
    }
    return std::nullopt;
}

std::u16string text_value(std::span<const std::uint8_t> data, const Block& block) {
    std::u16string text;
    // read_block has already checked this range. Text stops at the first NUL, so a stored
    // terminator is left out.
    for (std::size_t i = block.value_begin; i + 1 < block.value_end; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

Result<FixedFileInfo> read_fixed(std::span<const std::uint8_t> data, const Block& root) {
    // The exact size matters: it makes the subspan below valid and is what the 13 fields of 4
    // bytes consume.
    if (root.key != u"VS_VERSION_INFO" || root.value_end - root.value_begin != kFixedInfoSize) {
        return Error{"version block: the root must be VS_VERSION_INFO with a 52-byte fixed part"};
    }
    ByteReader reader(data.subspan(root.value_begin, kFixedInfoSize), "fixed version part");
    FixedFileInfo fixed;
    // The order of this array is the order in which the fields are stored; moving one would shift
    // values into the wrong members.
    std::uint32_t* fields[] = {
        &fixed.signature,       &fixed.struct_version,     &fixed.file_version_ms,
        &fixed.file_version_ls, &fixed.product_version_ms, &fixed.product_version_ls,
        &fixed.file_flags_mask, &fixed.file_flags,         &fixed.file_os,
        &fixed.file_type,       &fixed.file_subtype,       &fixed.file_date_ms,
        &fixed.file_date_ls};
    for (std::uint32_t* field : fields) {
        *field = reader.u32("field");
    }
    if (fixed.signature != kFixedInfoSignature) {
        return Error{"version block: the fixed part's signature is " +
                     std::to_string(fixed.signature) + ", not 0xFEEF04BD"};
    }
    return reader.finish(fixed);
}

std::optional<Error> read_string_file_info(std::span<const std::uint8_t> data, const Block& block,
                                           VersionInfo& info) {
    return for_each_child(data, block, [&](const Block& table_block) {
        VersionStringTable table{table_block.key, {}};
        auto error = for_each_child(data, table_block, [&](const Block& string) {
            table.strings.push_back({string.key, text_value(data, string)});
            return std::optional<Error>();
        });
        // The table is added even when reading its strings failed; parse_version_info then returns
        // the error and drops `info`.
        info.string_tables.push_back(std::move(table));
        return error;
    });
}

std::optional<Error> read_var_file_info(std::span<const std::uint8_t> data, const Block& block,
                                        VersionInfo& info) {
    return for_each_child(data, block, [&](const Block& var) -> std::optional<Error> {
        if (var.key != u"Translation") {
            return std::nullopt;
        }
        ByteReader reader(data.subspan(var.value_begin, var.value_end - var.value_begin),
                          "translation value");
        while (reader.remaining() >= 4) {
            const std::uint16_t language = reader.u16("language");
            info.translations.push_back({language, reader.u16("code page")});
        }
        // The loop can leave up to 3 bytes: a 6-byte value gives one pair and 2 bytes left over.
        if (reader.remaining() != 0) {
            return Error{"version block: the translation" + at(var.begin) +
                         " is not a whole number of language and code page pairs"};
        }
        return std::nullopt;
    });
}

}  // namespace

Result<VersionInfo> parse_version_info(std::span<const std::uint8_t> bytes) {
    Result<Block> root = read_block(bytes, 0, bytes.size());
    if (!root) {
        return root.error();
    }
    Result<FixedFileInfo> fixed = read_fixed(bytes, root.value());
    if (!fixed) {
        return fixed.error();
    }
    VersionInfo info{fixed.value(), {}, {}};
    auto error = for_each_child(bytes, root.value(), [&](const Block& child) {
        if (child.key == u"StringFileInfo") {
            return read_string_file_info(bytes, child, info);
        }
        if (child.key == u"VarFileInfo") {
            return read_var_file_info(bytes, child, info);
        }
        // Children with other keys are skipped, not treated as errors.
        return std::optional<Error>();
    });
    if (error) {
        return *error;
    }
    return info;
}

}  // namespace plat::res
