/*
 * Goes from a group identifier to pixels in two lookups: the group resource lists the available
 * images, and the entry that fits the wanted size names the icon resource to decode.
 */
#include "platform/resource/icon_loader.h"

#include <string>

#include "platform/resource/icon_group.h"

namespace plat::res {

Result<IconImage> load_icon(const ResourceFile& file, std::uint16_t group_id, int wanted_size,
                            std::uint16_t language) {
    const ResourceEntry* group_entry = file.find(ResourceType::GroupIcon, group_id, language);
    if (group_entry == nullptr) {
        return Error{"no icon group " + std::to_string(group_id)};
    }
    Result<IconGroup> group = parse_icon_group(group_entry->data);
    if (!group) {
        return group.error();
    }
    const IconGroupEntry& chosen =
        group.value().entries[choose_icon_image(group.value(), wanted_size)];
    // The group may have been found in a fallback language, so this search starts from its
    // language rather than `language`.
    const ResourceEntry* image = file.find(ResourceType::Icon, chosen.id, group_entry->language);
    if (image == nullptr) {
        return Error{"icon group " + std::to_string(group_id) + " names icon " +
                     std::to_string(chosen.id) + ", which does not exist"};
    }
    return decode_icon_image(image->data);
}

}  // namespace plat::res
