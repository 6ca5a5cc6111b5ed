#include "platform/base/scale_step.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plat {
namespace {

constexpr long kParts = 120;  // A fractional scale is told in 120ths.
constexpr long kGreatestParts = 4 * kParts;

}  // namespace

int whole_pixel_step(double scale) {
    if (!std::isfinite(scale)) {
        return 1;
    }
    const long parts = std::clamp(std::lround(scale * kParts), kParts, kGreatestParts);
    // parts/120 in lowest terms is p/q: q logical units are p pixels, and no fewer are whole.
    return static_cast<int>(parts / std::gcd(parts, kParts));
}

int round_up_to_whole_step(int length, double scale) {
    const int step = whole_pixel_step(scale);
    const int at_least = std::max(length, 1);
    return (at_least + step - 1) / step * step;
}

}  // namespace plat
