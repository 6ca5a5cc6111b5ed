#pragma once

#include <cstring>
#include <string>

#include "calc/fee.h"

namespace quorvane::calc::test {

// The yen sign in code page 932.
inline const std::string kYen = "\x89\x7e";

inline constexpr std::size_t kBufferBytes = 100;

// What the buffer holds as a text, or a marker that no test expects when the buffer holds no NUL.
inline std::string text_in(const char (&buffer)[kBufferBytes]) {
    if (std::memchr(buffer, '\0', kBufferBytes) == nullptr) {
        return "<no NUL within 100 bytes>";
    }
    return buffer;
}

// The fee text for three field texts, written into a buffer filled with 0xCC beforehand.
inline std::string calculated_text(const std::string& power, const std::string& minutes,
                                   const std::string& price) {
    char buffer[kBufferBytes];
    std::memset(buffer, 0xcc, sizeof buffer);
    CalculateFeeText(power.c_str(), minutes.c_str(), price.c_str(), buffer);
    return text_in(buffer);
}

// The fee text for a fee, written into a buffer filled with 0xCC beforehand.
inline std::string formatted_text(double fee) {
    char buffer[kBufferBytes];
    std::memset(buffer, 0xcc, sizeof buffer);
    FormatFee(fee, buffer);
    return text_in(buffer);
}

}  // namespace quorvane::calc::test
