/*
 * Parses an icon group into its list of images and picks the one that best suits a wanted size.
 * parse_icon_group accepts only groups with at least one image, which choose_icon_image relies on
 * for a valid index.
 */
#include "platform/resource/icon_group.h"

#include <string>
#include <utility>

#include "platform/resource/byte_reader.h"

namespace plat::res {
namespace {

constexpr std::uint16_t kIconType = 1;

// One byte cannot hold 256, so a stored 0 stands for it.
int side(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

// Orders candidates: true when `a` suits `wanted` better than `b`.
bool better(const IconGroupEntry& a, const IconGroupEntry& b, int wanted) {
    // The smallest width that fits wins, otherwise the largest: for 32, 48 beats both 64 and 16,
    // while 24 beats 16. Heights play no part.
    const bool a_fits = a.width >= wanted;
    const bool b_fits = b.width >= wanted;
    if (a.width != b.width) {
        if (a_fits != b_fits) {
            return a_fits;
        }
        return a_fits ? a.width < b.width : a.width > b.width;
    }
    // At equal widths the greater colour depth wins; a full tie gives false, so the earlier image
    // stays chosen.
    return a.bit_count > b.bit_count;
}

}  // namespace

Result<IconGroup> parse_icon_group(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes, "icon group");
    const std::uint16_t reserved = reader.u16("reserved field");
    const std::uint16_t type = reader.u16("type");
    const std::uint16_t count = reader.u16("image count");
    // Checked before the values, so that truncated data is reported as such.
    if (reader.failed()) {
        return reader.error();
    }
    if (reserved != 0 || type != kIconType || count == 0) {
        return Error{"icon group: expected reserved 0, type 1 and at least one image; found " +
                     std::to_string(reserved) + ", " + std::to_string(type) + " and " +
                     std::to_string(count)};
    }
    IconGroup group;
    for (std::uint16_t i = 0; i < count && !reader.failed(); ++i) {
        IconGroupEntry entry;
        entry.width = side(reader.u8("image width"));
        entry.height = side(reader.u8("image height"));
        entry.color_count = reader.u8("image colour count");
        // Read only to move the cursor past it.
        reader.u8("reserved byte");
        entry.planes = reader.u16("image planes");
        entry.bit_count = reader.u16("image bit count");
        entry.bytes_in_resource = reader.u32("image size");
        entry.id = reader.u16("image identifier");
        group.entries.push_back(entry);
    }
    return reader.finish(std::move(group));
}

std::size_t choose_icon_image(const IconGroup& group, int wanted_size) {
    // Starts from the first image; an empty group would also give 0, which is then no valid index.
    std::size_t best = 0;
    for (std::size_t i = 1; i < group.entries.size(); ++i) {
        if (better(group.entries[i], group.entries[best], wanted_size)) {
            best = i;
        }
    }
    return best;
}

}  // namespace plat::res
