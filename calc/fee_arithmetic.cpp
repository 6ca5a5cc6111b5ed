#include "calc/fee_arithmetic.h"

#include "calc/extended_float.h"

namespace quorvane::calc {

namespace {

constexpr double kMinutesPerHour = 60.0;
constexpr double kWattsPerKilowatt = 1000.0;

}  // namespace

double compute_fee(double power, double minutes, double price) {
    const ExtendedFloat hours = ExtendedFloat::quotient(minutes, kMinutesPerHour);
    const ExtendedFloat kilowatts = ExtendedFloat::quotient(power, kWattsPerKilowatt);
    const ExtendedFloat energy = ExtendedFloat::product(hours, kilowatts);
    return ExtendedFloat::product_to_double(ExtendedFloat::from_double(price), energy);
}

}  // namespace quorvane::calc
