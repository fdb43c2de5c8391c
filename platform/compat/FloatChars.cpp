#include "platform/compat/FloatChars.h"

#if !defined(__cpp_lib_to_chars)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fast_float/fast_float.h>
#include <system_error>

namespace engine::compat {
namespace {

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
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed, ParseFormat(format));
    if (result.ec != std::errc{}) {
        return {first, result.ec};
    }
    // Like the standard one: a finite text too large for the type is out of range, the value untouched.
    const char lead = first[*first == '-' ? 1 : 0];
    if (std::isinf(parsed) && lead != 'i' && lead != 'I') {
        return {result.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {result.ptr, std::errc{}};
}

std::to_chars_result Copy(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

char Conversion(std::chars_format format) {
    switch (format) {
    case std::chars_format::scientific:
        return 'e';
    case std::chars_format::fixed:
        return 'f';
    case std::chars_format::hex:
        return 'a';
    default:
        return 'g';
    }
}

int Print(char* buffer, std::size_t size, double value, char conversion, int precision) {
    const char spec[] = {'%', '.', '*', conversion, '\0'};
    return std::snprintf(buffer, size, spec, precision, value);
}

template <typename T> bool ReadsBack(const char* text, T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format format) {
    char text[512];
    if (!std::isfinite(value)) {
        return Copy(first, last, text, Print(text, sizeof text, static_cast<double>(value), 'g', 0));
    }
    // The fewest significant digits that read back as the value.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    const char conversion = Conversion(format);
    int length = 0;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        const int precision = conversion == 'e' ? digits - 1 : digits;
        length = Print(text, sizeof text, static_cast<double>(value), conversion == 'f' ? 'e' : conversion,
                       precision);
        if (ReadsBack(text, value)) {
            break;
        }
    }
    if (conversion == 'f') {
        // Fixed: the shortest digits written out without an exponent.
        const char* e = std::strchr(text, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        int significant = 0;
        for (const char* p = text; p != e && *p; ++p) {
            significant += *p >= '0' && *p <= '9';
        }
        const int decimals = significant - 1 - exponent;
        length = Print(text, sizeof text, static_cast<double>(value), 'f', decimals > 0 ? decimals : 0);
    }
    return Copy(first, last, text, length);
}

template <typename T>
std::to_chars_result Precise(char* first, char* last, T value, std::chars_format format, int precision) {
    const char conversion = Conversion(format);
    const int size = std::snprintf(nullptr, 0, "%.*e", precision, 1e300) + 400;
    char small[512];
    char* text = size <= static_cast<int>(sizeof small)
                     ? small
                     : static_cast<char*>(std::malloc(static_cast<std::size_t>(size)));
    if (text == nullptr) {
        return {last, std::errc::value_too_large};
    }
    const int length =
        Print(text, static_cast<std::size_t>(size), static_cast<double>(value), conversion, precision);
    const std::to_chars_result result = Copy(first, last, text, length);
    if (text != small) {
        std::free(text);
    }
    return result;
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

std::to_chars_result to_chars(char* first, char* last, float value) {
    return Shortest(first, last, value, std::chars_format::general);
}
std::to_chars_result to_chars(char* first, char* last, double value) {
    return Shortest(first, last, value, std::chars_format::general);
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
