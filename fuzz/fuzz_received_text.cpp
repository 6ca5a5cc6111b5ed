// Feeds arbitrary bytes to the check of text that other programs hand over (the clipboard, the
// primary selection): the result must be well-formed UTF-8 without a NUL, which a second check
// leaves as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/driver/received_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string taken =
        plat::driver::received_text(std::string_view(reinterpret_cast<const char*>(data), size));
    if (taken.find('\0') != std::string::npos || plat::driver::received_text(taken) != taken) {
        std::abort();
    }
    return 0;
}
