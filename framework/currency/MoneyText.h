#pragma once

#include <string>

// Number texts of money and stored floats. All of them use the invariant form: '.' as the decimal
// separator, no thousands separators. Where digits are cut, ties round away from zero on the float's
// exact value, the way the game's number formatter has always printed them.
namespace Keystone::Scripts::Currency::MoneyText {

// General format: at most 7 significant digits, only the decimals needed, exponent form from 1E+07 up
// and below 1E-04 ("1.5E+07", "1E-05"). Negative zero prints as "0".
std::string General(float value);

// Fixed point with two decimals ("12.35", "0.00"). A value that rounds to zero has no sign.
std::string Fixed(float value);

// The "##.#" pattern: the value first cut to 7 significant digits, then to one decimal; no leading
// zero, the point only when a non-zero decimal follows (0.5 -> ".5", 12.0 -> "12", 0 -> "").
std::string OneDecimal(float value);

// The float's default decimal text: the shortest digits that read back as the same float, laid out
// like General but with the exponent form only beyond 9 integer digits. What the store writes.
std::string DefaultText(float value);

// "$" followed by General / Fixed: the "${0}" and "${0:F}" money texts.
std::string GeneralDollars(float value);
std::string FixedDollars(float value);
// "$" and the whole dollars, rounded down: a bar never shows a target as reached before it is.
std::string WholeDollars(float value);

// Money for a small label. Below 100000 it is GeneralDollars of the value rounded to cents; from there on
// three significant digits and a suffix, K, M, B or T ("$100K", "$1.23M", "$45.6B"), cut towards zero so a
// balance never reads as more than it is, or with roundUp away from zero so a price never reads as less.
std::string CompactDollars(float value, bool roundUp = false);
// Where CompactDollars starts to shorten.
inline constexpr float kCompactFrom = 100000.f;

// Money rounded to cents: widened to double, times 100, rounded to the nearest integer with ties to the
// even neighbour, divided by 100; values of magnitude 1e16 or more are left as they are.
float RoundToCents(float value);

} // namespace Keystone::Scripts::Currency::MoneyText
