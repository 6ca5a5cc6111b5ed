#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/result.h"
#include "platform/resource/resource_entry.h"
#include "platform/resource/resource_types.h"

namespace plat::res {

// A 32-bit resource file (.res), as a resource compiler writes it: an empty marker entry, then
// one entry per resource, each a header (sizes, type, name, flags, language, versions) followed
// by the data, every header aligned to 4 bytes. The file keeps its own copy of the bytes, and
// the entries' data spans point into that copy; moving the file keeps them valid, copying is
// not allowed.
class ResourceFile {
public:
    // Checks every size and offset: a header or data that runs past the end, a header size too
    // small for its fields or a missing marker entry give an error naming the offset.
    static Result<ResourceFile> parse(std::span<const std::uint8_t> bytes);

    // A file with no resources: what a module without any holds.
    ResourceFile() = default;
    ResourceFile(ResourceFile&&) = default;
    ResourceFile& operator=(ResourceFile&&) = default;
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // The file's bytes, as parsed; entries' data spans point into them.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // Every resource in file order, without the marker entry.
    std::span<const ResourceEntry> entries() const { return entries_; }

    // The resource of this type and name in the language that best matches `language`, in this
    // order: exactly `language`; its primary language with the default sublanguage; language
    // neutral (0); then any language, the first in file order. String names and types match
    // without regard to ASCII case. Returns nullptr when no resource has this type and name.
    const ResourceEntry* find(const NameOrOrdinal& type, const NameOrOrdinal& name,
                              std::uint16_t language) const;
    const ResourceEntry* find(ResourceType type, const NameOrOrdinal& name,
                              std::uint16_t language) const;
    const ResourceEntry* find(ResourceType type, std::uint16_t id, std::uint16_t language) const;

private:
    explicit ResourceFile(std::vector<std::uint8_t> bytes);

    std::vector<std::uint8_t> bytes_;
    std::vector<ResourceEntry> entries_;
};

}  // namespace plat::res
