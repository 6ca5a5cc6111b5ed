#pragma once

#include <bit>
#include <cstdint>

namespace quorvane::calc {

// The compiler's unsigned 128-bit integer (GCC and Clang). The fee computation needs exact
// 64 x 64 -> 128-bit products and 128-bit shifts; the extension keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 Uint128;

// Number of significant bits of value: 0 for 0, otherwise 1 + the index of the top set bit.
inline int bit_width(Uint128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) {
        return 64 + static_cast<int>(std::bit_width(high));
    }
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(value)));
}

}  // namespace quorvane::calc
