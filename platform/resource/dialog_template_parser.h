#pragma once

#include <cstdint>
#include <span>

#include "platform/base/result.h"
#include "platform/resource/dialog_template.h"

namespace plat::res {

// Parses an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items), the data of
// a dialog resource. The header is followed, when the style has DS_SETFONT, by the font; each
// item starts on a 4-byte boundary counted from the start of the template. Classic (not
// extended) templates, truncated data, unterminated strings and creation data past the end give
// an error; bytes after the last item are ignored.
Result<DialogTemplate> parse_dialog_template(std::span<const std::uint8_t> bytes);

}  // namespace plat::res
