#pragma once

#include <cstdint>

#include "calc/binary_rounding.h"
#include "calc/uint128.h"

namespace quorvane::calc {

// Where x * 2^binary_exponent * 10^decimal_exponent lies, exactly, against the midpoint
// (2 * kept + 1) * 2^(lsb_exponent - 1) between kept and kept + 1 units of 2^lsb_exponent.
// The slow path behind the rare products that the 128-bit table leaves Unknown: big integers on
// the stack, no heap. x != 0; kMinPowerOfFive <= decimal_exponent <= kMaxPowerOfFive; the value
// must lie within a factor of two of the midpoint (it does, wherever the table left it Unknown).
RoundingDirection direction_exactly(Uint128 x, int binary_exponent, int decimal_exponent,
                                    std::uint64_t kept, int lsb_exponent);

}  // namespace quorvane::calc
