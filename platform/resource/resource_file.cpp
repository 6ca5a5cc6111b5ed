/*
 * Turns the bytes of a .res file into a list of entries and picks entries by type, name and
 * language. parse walks one ByteReader through the file; for each entry, read_entry checks the two
 * leading sizes, reads the remaining fields through a second reader confined to the header, and
 * moves the first reader past the data. The find overloads that take a ResourceType end in the
 * general one, which scans the list.
 */
#include "platform/resource/resource_file.h"

#include <array>
#include <string>
#include <utility>

#include "platform/resource/byte_reader.h"
#include "platform/resource/name_or_ordinal.h"

namespace plat::res {
namespace {

// DataSize, HeaderSize, the shortest type and name (two ordinals), DataVersion, MemoryFlags,
// LanguageId, Version and Characteristics.
constexpr std::size_t kMinHeaderSize = 32;

std::string at(std::size_t offset) {
    return " at offset " + std::to_string(offset);
}

bool is_marker(const ResourceEntry& entry) {
    return entry.data.empty() && same_name(entry.type, std::uint16_t{0}) &&
           same_name(entry.name, std::uint16_t{0});
}

// Reads the entry whose header starts at `reader.offset()` (a multiple of 4) and leaves the
// reader after its data.
Result<ResourceEntry> read_entry(std::span<const std::uint8_t> file, ByteReader& reader) {
    const std::size_t start = reader.offset();
    const std::uint32_t data_size = reader.u32("data size");
    const std::uint32_t header_size = reader.u32("header size");
    if (reader.failed()) {
        return reader.error();
    }
    // Comparing with what remains, rather than adding first, keeps a huge size from wrapping
    // around. The minimum also means that each entry moves the reader forward, so the loop in
    // parse ends.
    if (header_size < kMinHeaderSize || header_size > file.size() - start) {
        return Error{"resource file: the header" + at(start) + " claims " +
                     std::to_string(header_size) + " bytes, but " +
                     std::to_string(file.size() - start) + " remain and at least " +
                     std::to_string(kMinHeaderSize) + " are needed"};
    }
    // A header of 32 bytes at offset 32 puts the data at 64; 10 bytes of data then end at 74, and
    // parse aligns to 76 for the next header.
    const std::size_t data_start = start + header_size;
    if (data_size > file.size() - data_start) {
        return Error{"resource file: the data of the resource" + at(start) + " claims " +
                     std::to_string(data_size) + " bytes, but only " +
                     std::to_string(file.size() - data_start) + " remain"};
    }

    // A reader of its own keeps an unterminated name from running on into the data.
    ByteReader header(file.subspan(start, header_size), "resource header" + at(start));
    header.seek(8, "type");
    ResourceEntry entry;
    entry.type = header.name_or_ordinal("type");
    entry.name = header.name_or_ordinal("name");
    // A name can end between boundaries: after an ordinal type, which ends at 12, the name AB with
    // its NUL ends at 18, and the fixed fields start at 20.
    header.align(4);
    entry.data_version = header.u32("data version");
    entry.memory_flags = header.u16("memory flags");
    entry.language = header.u16("language");
    entry.version = header.u32("version");
    entry.characteristics = header.u32("characteristics");
    entry.data = file.subspan(data_start, data_size);
    reader.seek(data_start + data_size, "end of data");
    return header.finish(std::move(entry));
}

}  // namespace

ResourceFile::ResourceFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

Result<ResourceFile> ResourceFile::parse(std::span<const std::uint8_t> bytes) {
    // The copy comes first and everything is read from it, because the entries keep spans into the
    // bytes they were read from.
    ResourceFile file(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const std::span<const std::uint8_t> data(file.bytes_);
    ByteReader reader(data, "resource file");

    Result<ResourceEntry> marker = read_entry(data, reader);
    if (!marker) {
        return marker.error();
    }
    if (!is_marker(marker.value())) {
        return Error{
            "resource file: it does not begin with the empty entry that marks a 32-bit "
            "resource file"};
    }
    // Aligning before the test keeps padding after the last entry from being taken for another
    // header.
    for (reader.align(4); reader.remaining() > 0; reader.align(4)) {
        Result<ResourceEntry> entry = read_entry(data, reader);
        if (!entry) {
            return entry.error();
        }
        file.entries_.push_back(std::move(entry).value());
    }
    return file;
}

const ResourceEntry* ResourceFile::find(const NameOrOrdinal& type, const NameOrOrdinal& name,
                                        std::uint16_t language) const {
    // For 0x0809 the list is 0x0809, 0x0409, 0.
    const std::array<std::uint16_t, 3> preferred = {
        language, lang::make(lang::primary(language), lang::kSublangDefault), lang::kNeutral};
    const ResourceEntry* any = nullptr;
    // Languages form the outer loop so that a better language wins over an earlier place in the
    // file.
    for (const std::uint16_t wanted : preferred) {
        for (const ResourceEntry& entry : entries_) {
            if (!same_name(entry.type, type) || !same_name(entry.name, name)) {
                continue;
            }
            if (entry.language == wanted) {
                return &entry;
            }
            if (any == nullptr) {
                any = &entry;
            }
        }
    }
    return any;
}

const ResourceEntry* ResourceFile::find(ResourceType type, const NameOrOrdinal& name,
                                        std::uint16_t language) const {
    return find(NameOrOrdinal(static_cast<std::uint16_t>(type)), name, language);
}

const ResourceEntry* ResourceFile::find(ResourceType type, std::uint16_t id,
                                        std::uint16_t language) const {
    return find(NameOrOrdinal(static_cast<std::uint16_t>(type)), NameOrOrdinal(id), language);
}

}  // namespace plat::res
