/*
 * Exact big-integer arithmetic for scaling a 128-bit value by powers of five and two and comparing
 * the results. The operations work in place on a fixed limb array and keep size_ at the index just
 * past the highest nonzero limb, with zeros above it. Comparison, bit_width and shift_left all
 * rely on that form.
 */
#include "calc/big_unsigned.h"

#include <bit>
#include <cassert>

namespace quorvane::calc {

namespace {

// 5^27 is the largest power of five below 2^64.
constexpr int kLargestLimbPowerOfFive = 27;
constexpr std::uint64_t kSmallPowersOfFive[kLargestLimbPowerOfFive + 1] = {
    1ULL,
    5ULL,
    25ULL,
    125ULL,
    625ULL,
    3125ULL,
    15625ULL,
    78125ULL,
    390625ULL,
    1953125ULL,
    9765625ULL,
    48828125ULL,
    244140625ULL,
    1220703125ULL,
    6103515625ULL,
    30517578125ULL,
    152587890625ULL,
    762939453125ULL,
    3814697265625ULL,
    19073486328125ULL,
    95367431640625ULL,
    476837158203125ULL,
    2384185791015625ULL,
    11920928955078125ULL,
    59604644775390625ULL,
    298023223876953125ULL,
    1490116119384765625ULL,
    7450580596923828125ULL,
};

}  // namespace

BigUnsigned::BigUnsigned(Uint128 value) {
    limbs_[0] = static_cast<std::uint64_t>(value);
    limbs_[1] = static_cast<std::uint64_t>(value >> 64);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
}

void BigUnsigned::multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
        // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is still below 2^128, so the carry fits one
        // limb.
        const Uint128 product = static_cast<Uint128>(limbs_[i]) * factor + carry;
        limbs_[i] = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) {
        assert(size_ < kLimbs);
        limbs_[size_++] = carry;
    }
}

void BigUnsigned::multiply_by_power_of_five(int exponent) {
    assert(exponent >= 0);
    // Takes the largest steps that fit one limb: 5^348 is 12 multiplications by 5^27 and one by
    // 5^24.
    for (; exponent >= kLargestLimbPowerOfFive; exponent -= kLargestLimbPowerOfFive) {
        multiply(kSmallPowersOfFive[kLargestLimbPowerOfFive]);
    }
    if (exponent > 0) {
        multiply(kSmallPowersOfFive[exponent]);
    }
}

void BigUnsigned::shift_left(int bits) {
    assert(bits >= 0);
    if (size_ == 0) {
        return;
    }
    const int limb_shift = bits / 64;
    const int bit_shift = bits % 64;
    assert(bit_width() + bits <= 64 * kLimbs);
    const int new_size = size_ + limb_shift + 1;
    // Runs from the top limb down, since each limb moves to its own index or a higher one and
    // would otherwise overwrite limbs not yet read. A shift by 70 moves limbs up by 1 and bits by
    // 6.
    for (int i = size_ - 1; i >= 0; --i) {
        const std::uint64_t limb = limbs_[i];
        // Without the test for a zero bit_shift, the limb would be shifted by 64, which is
        // undefined. The index test skips a part that is zero whenever the result fits.
        if (bit_shift != 0 && i + limb_shift + 1 < kLimbs) {
            limbs_[i + limb_shift + 1] |= limb >> (64 - bit_shift);
        }
        limbs_[i + limb_shift] = limb << bit_shift;
    }
    // These low limbs may still hold their old values.
    for (int i = 0; i < limb_shift; ++i) {
        limbs_[i] = 0;
    }
    // new_size allows for a spill into one more limb; the loop trims it when nothing spilled.
    size_ = new_size < kLimbs ? new_size : kLimbs;
    while (size_ > 0 && limbs_[size_ - 1] == 0) {
        --size_;
    }
}

int BigUnsigned::bit_width() const {
    if (size_ == 0) {
        return 0;
    }
    return 64 * (size_ - 1) + static_cast<int>(std::bit_width(limbs_[size_ - 1]));
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) {
        return a.size_ <=> b.size_;
    }
    // With equal sizes, the highest differing limb decides.
    for (int i = a.size_ - 1; i >= 0; --i) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] <=> b.limbs_[i];
        }
    }
    return std::strong_ordering::equal;
}

}  // namespace quorvane::calc
