#pragma once

#include <span>

// The fixed input mixes of the fee benchmarks: three field texts per fee.
namespace quorvane::calc::bench {

struct FeeFields {
    const char* power;
    const char* minutes;
    const char* price;
};

// What users type: short integers and decimals.
std::span<const FeeFields> typical_fees();

// Exact ties and near-ties, 24 digits and more, the limits of the double's range, subnormals,
// intermediates beyond the double's range, long and special fee texts.
std::span<const FeeFields> hard_fees();

}  // namespace quorvane::calc::bench
