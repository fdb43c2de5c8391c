/*
 * Stands in for the floating-point overloads of std::from_chars and std::to_chars where
 * __cpp_lib_to_chars is not defined. Reading goes through Parse, which hands the text to
 * fast_float. Printing without a precision goes through Shortest, which searches for the fewest
 * digits that survive a round trip and then picks a layout; with a precision, Precise passes the
 * digit count to snprintf. Both end in Copy, which checks the room left and writes no terminator.
 */
#include "platform/compat/FloatChars.h"

#if !defined(__cpp_lib_to_chars)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fast_float/fast_float.h>
#include <string>
#include <system_error>

namespace engine::compat {
namespace {

// No format asked for: neither fixed, scientific nor general.
constexpr auto kPlain = static_cast<std::chars_format>(0);

fast_float::chars_format ParseFormat(std::chars_format format) {
    switch (format) {
    case std::chars_format::scientific:
        return fast_float::chars_format::scientific;
    case std::chars_format::fixed:
        return fast_float::chars_format::fixed;
    default:
        return fast_float::chars_format::general;
    }
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
    // Read into a local first, so value changes only on success.
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed, ParseFormat(format));
    if (result.ec != std::errc{}) {
        return {first, result.ec};
    }
    // Like the standard one: a finite text too large for the type is out of range, the value untouched.
    const char lead = first[*first == '-' ? 1 : 0];
    // If 1e999 comes back as infinity, its lead is '1' and it is refused; -inf has 'i' after the
    // sign and is stored. Success means some text was read, so *first exists.
    if (std::isinf(parsed) && lead != 'i' && lead != 'I') {
        return {result.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {result.ptr, std::errc{}};
}

// A text that fills the range exactly fits, and the returned pointer then equals last. A negative
// length, snprintf's sign of failure, also becomes value_too_large.
std::to_chars_result Copy(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// Builds a format such as %.*e. The result is the full length even when the buffer is too small,
// which Precise relies on to measure.
int Print(char* buffer, std::size_t size, double value, char conversion, int precision) {
    const char spec[] = {'%', '.', '*', conversion, '\0'};
    return std::snprintf(buffer, size, spec, precision, value);
}

// Compares in the value's own type: 0.1f can print as 0.1 because strtof gives the same float,
// though strtod would not.
template <typename T> bool ReadsBack(const char* text, T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

// The fewest significant digits that read back as the value, and the decimal exponent of the first.
template <typename T> void ShortestDigits(T value, std::string& digits, int& exponent) {
    // 9 and 17 significant digits are enough to tell any two floats or doubles apart, so the last
    // pass reads back even if no shorter one did.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char text[64];
    for (int count = 1; count <= kMaxDigits; ++count) {
        Print(text, sizeof text, static_cast<double>(value), 'e', count - 1);
        if (ReadsBack(text, value)) {
            break;
        }
    }
    // Only digits are kept; Shortest puts the sign and point back. 1234.5 was printed as
    // 1.2345e+03, giving digits 12345 and exponent 3.
    digits.clear();
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits.push_back(*p);
        }
    }
    exponent = std::atoi(p + 1);
}

template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format format) {
    // Fixed text of the smallest double needs 1074 decimals.
    char text[1100];
    // Must come before the digit search: inf and nan have no 'e' for it to stop at.
    if (!std::isfinite(value)) {
        return Copy(first, last, text, Print(text, sizeof text, static_cast<double>(value), 'g', 0));
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    const int count = static_cast<int>(digits.size());

    // Scientific: the digits, then e, a sign and at least two exponent digits.
    std::string scientific = std::signbit(value) ? "-" : "";
    scientific += digits[0];
    if (count > 1) {
        scientific += '.';
        scientific.append(digits, 1);
    }
    char tail[8];
    // The sign is written apart so that the padding counts digits only: -7 becomes e-07.
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += tail;
    // Fixed: as few decimals as read back; whole numbers are written out exactly.
    const int decimals = count - 1 - exponent > 0 ? count - 1 - exponent : 0;
    // For 1234.5, 5 - 1 - 3 leaves one decimal; for 100, digit 1 with exponent 2 would give -2, so
    // 0 is used.
    const int fixedLength = Print(text, sizeof text, static_cast<double>(value), 'f', decimals);

    bool fixed = false;
    if (format == std::chars_format::fixed) {
        fixed = true;
    } else if (format == std::chars_format::general) {
        // As the native library writes it: fixed for decimal exponents from -4 to 5.
        fixed = exponent >= -4 && exponent < 6;
    } else if (format == kPlain) {
        // The shorter text; fixed on a tie.
        fixed = fixedLength <= static_cast<int>(scientific.size());
    }
    if (fixed) {
        return Copy(first, last, text, fixedLength);
    }
    return Copy(first, last, scientific.data(), static_cast<int>(scientific.size()));
}

template <typename T>
std::to_chars_result Precise(char* first, char* last, T value, std::chars_format format, int precision) {
    const char conversion = format == std::chars_format::scientific ? 'e'
                            : format == std::chars_format::fixed    ? 'f'
                                                                    : 'g';
    // This call only measures. 0.5 with fixed and precision 3 gives 5, for 0.500; the string gets
    // 6 to hold snprintf's terminator, and Copy takes 5.
    const int length = Print(nullptr, 0, static_cast<double>(value), conversion, precision);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    Print(text.data(), text.size(), static_cast<double>(value), conversion, precision);
    return Copy(first, last, text.data(), length);
}

} // namespace

std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format) {
    return Parse(first, last, value, format);
}
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format) {
    return Parse(first, last, value, format);
}

// Leaving the format out differs from general: 100000 becomes 1e+05 here, one character shorter,
// but stays 100000 under general because its exponent is 5.
std::to_chars_result to_chars(char* first, char* last, float value) {
    return Shortest(first, last, value, kPlain);
}
std::to_chars_result to_chars(char* first, char* last, double value) {
    return Shortest(first, last, value, kPlain);
}
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format) {
    return Shortest(first, last, value, format);
}
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format) {
    return Shortest(first, last, value, format);
}
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision) {
    return Precise(first, last, value, format, precision);
}
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format,
                              int precision) {
    return Precise(first, last, value, format, precision);
}

} // namespace engine::compat
#endif
