#pragma once

#include <string>

#include "platform/base/result.h"
#include "platform/resource/icon_image.h"

namespace quorvane::res::test {

// Writes `image` as two PNG files for people to look at: "<stem>.png" at its own size with its
// transparency, and "<stem>-x8.png" eight times larger over a grey checkerboard, so that
// transparent pixels show. Returns the path of the enlarged file.
plat::Result<std::string> render_icon(const plat::res::IconImage& image, const std::string& stem);

}  // namespace quorvane::res::test
