// Feeds arbitrary bytes to every parser of the resource reader: as a whole resource file (then
// each entry to the parser of its type), and directly to each data parser. Parsers must return
// a value or an error, never read outside the input or crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/resource/dialog_template_parser.h"
#include "platform/resource/icon_group.h"
#include "platform/resource/icon_image.h"
#include "platform/resource/icon_loader.h"
#include "platform/resource/resource_file.h"
#include "platform/resource/string_table.h"
#include "platform/resource/version_info.h"

namespace {

using plat::res::NameOrOrdinal;
using plat::res::ResourceEntry;
using plat::res::ResourceFile;
using plat::res::ResourceType;

void parse_data(std::span<const std::uint8_t> bytes) {
    (void)plat::res::parse_dialog_template(bytes);
    (void)plat::res::parse_string_block(bytes);
    (void)plat::res::parse_icon_group(bytes);
    (void)plat::res::decode_icon_image(bytes);
    (void)plat::res::parse_version_info(bytes);
}

bool has_type(const ResourceEntry& entry, ResourceType type) {
    return entry.type == NameOrOrdinal(static_cast<std::uint16_t>(type));
}

void use_entry(const ResourceFile& file, const ResourceEntry& entry) {
    const auto* id = std::get_if<std::uint16_t>(&entry.name);
    if (has_type(entry, ResourceType::String) && id != nullptr && *id > 0) {
        const auto first = static_cast<std::uint16_t>((*id - 1) * plat::res::kStringsPerBlock);
        for (std::uint16_t i = 0; i < plat::res::kStringsPerBlock; ++i) {
            (void)plat::res::load_string(file, static_cast<std::uint16_t>(first + i),
                                         entry.language);
        }
    } else if (has_type(entry, ResourceType::GroupIcon) && id != nullptr) {
        for (const int size : {16, 32, 48}) {
            (void)plat::res::load_icon(file, *id, size, entry.language);
        }
    }
    parse_data(entry.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    parse_data(bytes);
    auto file = ResourceFile::parse(bytes);
    if (file) {
        for (const ResourceEntry& entry : file.value().entries()) {
            use_entry(file.value(), entry);
        }
    }
    return 0;
}
