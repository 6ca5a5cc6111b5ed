#include "calc/fee_arithmetic.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "calc/extended_float.h"

namespace quorvane::calc {

namespace {

constexpr double kMinutesPerHour = 60.0;
constexpr double kWattsPerKilowatt = 1000.0;
constexpr double kSmallestNormal = std::numeric_limits<double>::min();
constexpr double kLargest = std::numeric_limits<double>::max();

// Whether a double result of an intermediate step equals the extended one: zero only where the
// exact result is zero (exact_zero), otherwise finite and above the smallest normal double. Then
// the exact result was normal too (a result rounded up to the smallest normal one may have come
// from the subnormal range, where doubles have fewer bits), and double arithmetic rounded it to
// 53 bits exactly as the extended arithmetic does.
bool is_exact_intermediate(double result, bool exact_zero) {
    if (exact_zero) {
        return true;
    }
    const double magnitude = std::fabs(result);
    return magnitude > kSmallestNormal && magnitude <= kLargest;
}

// The fee by plain double arithmetic, where it gives the same result: when hours, kilowatts and
// energy all stay finite and normal (or are exact zeros). Empty otherwise.
std::optional<double> fee_in_doubles(double power, double minutes, double price) {
    const double hours = minutes / kMinutesPerHour;
    const double kilowatts = power / kWattsPerKilowatt;
    const double energy = hours * kilowatts;
    if (!is_exact_intermediate(hours, minutes == 0) ||
        !is_exact_intermediate(kilowatts, power == 0) ||
        !is_exact_intermediate(energy, hours == 0 || kilowatts == 0)) {
        return std::nullopt;
    }
    const double fee = price * energy;
    // Only an infinite price times a zero energy is undefined; make it the negative quiet NaN
    // that the extended arithmetic gives.
    return std::isnan(fee) ? kUndefinedDouble : fee;
}

}  // namespace

double compute_fee(double power, double minutes, double price) {
    if (const std::optional<double> fee = fee_in_doubles(power, minutes, price)) {
        return *fee;
    }
    constexpr ExtendedFloat kSixty = ExtendedFloat::from_double(kMinutesPerHour);
    constexpr ExtendedFloat kThousand = ExtendedFloat::from_double(kWattsPerKilowatt);
    const ExtendedFloat hours = ExtendedFloat::quotient(minutes, kSixty);
    const ExtendedFloat kilowatts = ExtendedFloat::quotient(power, kThousand);
    const ExtendedFloat energy = ExtendedFloat::product(hours, kilowatts);
    return ExtendedFloat::product_to_double(ExtendedFloat::from_double(price), energy);
}

}  // namespace quorvane::calc
