#pragma once

// The fee computation: from the texts of the three fields to the text of the fee, with the
// calculator's own, fixed conventions for reading numbers, computing and writing the amount.
// Nothing here depends on the locale; nothing allocates, throws or keeps state, so every function
// may run on several threads at once. Texts are narrow, in code page 932.

// Writes into fee (the caller's 100-byte buffer) the fee text for a power in watts, a time in
// minutes and a price in yen per kilowatt-hour, each a NUL-terminated text read by ParseDecimal:
//   hours = minutes / 60, kilowatts = power / 1000, energy = hours * kilowatts,
//   fee = price * energy,
// each step rounded to 53 bits with ties to even, hours, kilowatts and energy without limit on
// their exponent, then FormatFee. Every input gives a NUL-terminated text of at most 99 bytes;
// no field is validated. Never reads a field past its NUL.
void CalculateFeeText(const char* power, const char* minutes, const char* price, char* fee);

// The value of the decimal number at the start of a NUL-terminated text. Skips blanks (bytes
// 0x09 to 0x0D and 0x20), then reads an optional "+" or "-", ASCII digits with at most one ".",
// and an optional exponent: "e", "E", "d" or "D", an optional sign and ASCII digits. Anything
// else ends the number; a text without a digit in its mantissa gives positive zero. The result is
// the double nearest the number, an exact tie going to the one nearer zero, with the number's
// sign ("-0" is negative zero); an infinity beyond the largest double, a subnormal or zero below
// the smallest normal one.
//
// The calculator's choices where the reading may go either way:
// - Only the first 24 significant digits take part; the value is formed from them alone, cut:
//   the digits dropped never raise the 24th (those before the point still count as powers of ten).
// - A value within a few parts in 10^24 of the midpoint between two doubles is still rounded
//   exactly: above the midpoint up, below it down, on it toward zero.
// - A subnormal result is rounded exactly as well, ties toward zero.
// The exponent is read up to 5200; a larger one counts as 5201.
double ParseDecimal(const char* text);

// Writes the text of a fee into buffer (100 bytes): "-" when the sign bit is set (negative zero
// too), the integer digits, ".", two decimals and the yen sign (0x89 0x7E). The digits are those of
// the fee's exact value rounded to 17 significant digits (a tie takes the upper one), with places
// beyond the 17th written "0", then cut after the second decimal and raised by one unit there
// when the third decimal is 5 or more.
//
// The calculator's choices: an infinite fee is written "1.#INF" and the undefined value
// (not-a-number, negative as zero times an infinity gives it) "1.#IND", each with the sign rule
// and the yen sign, such as "-1.#IND円". A fee whose text would need more than 99 bytes (about
// 1e94 and beyond, or -1e93 and below) leaves the buffer empty (its first byte NUL).
void FormatFee(double fee, char* buffer);
