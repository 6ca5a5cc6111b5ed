#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::driver {

// Text that another program hands over (the clipboard, the primary selection) is outside input:
// any bytes, of any length. More than this many bytes is more than a calculator's field can use,
// and is cut off.
inline constexpr std::size_t kGreatestReceivedText = std::size_t{1} << 20;

// The text as the platform takes it: up to the first NUL (where the platform's text formats end),
// at most kGreatestReceivedText bytes of it, and well-formed UTF-8, every ill-formed byte
// replaced by U+FFFD (so is each byte of a character that the limit cuts).
std::string received_text(std::string_view raw);

}  // namespace plat::driver
