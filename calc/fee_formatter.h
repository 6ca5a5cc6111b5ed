#pragma once

namespace quorvane::calc {

// Bytes of a fee text, the two bytes of the yen sign included, without its NUL.
inline constexpr int kMaxFeeTextBytes = 99;

// Writes the fee text into buffer (at least kMaxFeeTextBytes + 1 bytes), NUL-terminated:
// "-" when the fee's sign bit is set (negative zero too), the integer digits ("0" when there are
// none), ".", two decimals and the yen sign, bytes 0x89 0x7E in code page 932. The digits come
// from the fee's 17-digit decimal (to_seventeen_digits): places beyond its 17th digit are "0",
// and it is cut after the second decimal and raised by one unit there, with carries, when its
// third decimal is 5 or more.
//
// Two cases have texts of the calculator's own choosing:
// - An infinite fee is written "1.#INF" and the undefined value "1.#IND", each with the sign
//   rule above and the yen sign: the whole marker, so that the two stay apart on screen, instead
//   of a marker cut and rounded to two decimals ("1.#J"), which would show both alike.
// - A fee whose text would need more than kMaxFeeTextBytes bytes (from about 1e94, or -1e93 for a
//   negative fee) leaves the buffer empty: its first byte becomes NUL.
// No locale, no heap, no exceptions.
void format_fee(double fee, char* buffer);

}  // namespace quorvane::calc
