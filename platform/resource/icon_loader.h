#pragma once

#include <cstdint>

#include "platform/base/result.h"
#include "platform/resource/icon_image.h"
#include "platform/resource/resource_file.h"

namespace plat::res {

// Loads the image of icon group `group_id` that suits `wanted_size` pixels a side (see
// choose_icon_image) and decodes it. The group is found in the language that best matches
// `language`, its image in the group's own language. A missing group or image, or malformed
// data, give an error.
Result<IconImage> load_icon(const ResourceFile& file, std::uint16_t group_id, int wanted_size,
                            std::uint16_t language = lang::kJapanese);

}  // namespace plat::res
