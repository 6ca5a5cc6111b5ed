#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "calc/uint128.h"

namespace quorvane::calc {

// An unsigned integer of up to 1024 bits held in a fixed array on the stack: the exact arithmetic
// behind the rare comparisons that 128-bit products cannot settle. No heap, no exceptions.
// Every operation's result must fit 1024 bits; the callers' ranges guarantee that (at most a
// 128-bit integer times 5^348, about 937 bits).
class BigUnsigned {
public:
    explicit BigUnsigned(Uint128 value);

    // Multiplies by 5^exponent, exponent >= 0.
    void multiply_by_power_of_five(int exponent);

    // Multiplies by 2^bits, bits >= 0.
    void shift_left(int bits);

    // Number of significant bits; 0 for zero.
    int bit_width() const;

    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
    friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

private:
    static constexpr int kLimbs = 16;

    void multiply(std::uint64_t factor);

    // Little-endian 64-bit limbs; those at and above size_ are zero.
    std::array<std::uint64_t, kLimbs> limbs_{};
    int size_ = 0;
};

}  // namespace quorvane::calc
