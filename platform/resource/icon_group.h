#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/result.h"

namespace plat::res {

// One image of an icon group (GRPICONDIRENTRY): what the image is, and the identifier of the
// icon resource that holds its bits. A stored width or height of 0 means 256.
struct IconGroupEntry {
    int width = 0;
    int height = 0;
    std::uint8_t color_count = 0;  // 0 when the image has 256 colours or more.
    std::uint16_t planes = 0;
    std::uint16_t bit_count = 0;
    std::uint32_t bytes_in_resource = 0;
    std::uint16_t id = 0;
};

// The data of a group-icon resource (GRPICONDIR): the images in stored order, at least one.
struct IconGroup {
    std::vector<IconGroupEntry> entries;
};

// Parses a group-icon resource. A reserved field that is not 0, a type other than 1 (icon), no
// images, or entries past the end give an error.
Result<IconGroup> parse_icon_group(std::span<const std::uint8_t> bytes);

// The index of the image to show at `wanted_size` pixels a side: an image of exactly that size,
// else the smallest larger one, else the largest; among equal sizes the deepest colour, then
// the first stored. Precondition: the group has at least one image.
std::size_t choose_icon_image(const IconGroup& group, int wanted_size);

}  // namespace plat::res
