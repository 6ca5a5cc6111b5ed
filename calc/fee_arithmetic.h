#pragma once

namespace quorvane::calc {

// The fee in yen for a power in watts, a time in minutes and a price in yen per kilowatt-hour,
// in this order and grouping, each step rounded to 53 bits with ties to even:
//   hours = minutes / 60, kilowatts = power / 1000, energy = hours * kilowatts,
//   fee = price * energy.
// hours, kilowatts and energy keep their 53 bits whatever their size (see ExtendedFloat); only
// the fee is brought into the double's range. IEEE rules for zeros, infinities and signs; zero
// times an infinity gives the negative quiet not-a-number. Within the double's normal range this
// is plain double arithmetic, which is what runs there; the extended arithmetic takes the rest.
// Pure: no state, no heap, no exceptions.
double compute_fee(double power, double minutes, double price);

}  // namespace quorvane::calc
