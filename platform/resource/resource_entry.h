#pragma once

#include <cstdint>
#include <span>

#include "platform/resource/dialog_template.h"

namespace plat::res {

// One resource of a resource file, with the fields of its header as stored. `data` points into
// the bytes of the ResourceFile that holds the entry and is valid as long as that file.
struct ResourceEntry {
    NameOrOrdinal type;
    NameOrOrdinal name;
    std::uint16_t language = 0;
    std::uint16_t memory_flags = 0;
    std::uint32_t data_version = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
    std::span<const std::uint8_t> data;
};

}  // namespace plat::res
