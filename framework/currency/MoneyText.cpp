/*
 * Turns floats into plain and dollar texts. General, Fixed and OneDecimal expand the float into
 * its exact decimal digits, round those digits as text and then lay them out, so no binary
 * arithmetic disturbs a tie. DefaultText takes the shortest digits that identify the float and
 * skips the rounding. CompactDollars and WholeDollars instead scale or floor in double and let fmt
 * print the result. Nothing is kept between calls.
 */
#include "framework/currency/MoneyText.h"

#include "platform/compat/FloatChars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <system_error>

namespace Keystone::Scripts::Currency::MoneyText {
namespace {

// A decimal number 0.d1d2d3... x 10^scale; no trailing zeros in digits, empty digits for zero.
struct Decimal {
    std::string digits;
    // Places of the decimal point right of the first digit: 12.5 is digits 125 with scale 2, and
    // 0.05 is digit 5 with scale -1.
    int scale = 0;
    bool negative = false;
};

// Splits the scientific text "d.ddde+XX" of to_chars into digits and scale.
Decimal FromScientific(const char* first, const char* last, bool negative) {
    Decimal d;
    d.negative = negative;
    // The text must contain an exponent. Those of NaN and infinity have none, so the public
    // functions filter them out before any digits are taken.
    const char* e = std::find(first, last, 'e');
    for (const char* p = first; p != e; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    int exponent = 0;
    const char* p = e + 1;
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus is left for
    // it to parse.
    if (p != last && *p == '+') {
        ++p;
    }
    engine::compat::from_chars(p, last, exponent);
    // Scientific text has one digit before the point and Decimal has none, hence the extra one:
    // 1.25e+01 becomes digits 125, scale 2.
    d.scale = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.scale = 0;
    }
    return d;
}

// Every digit of the float's binary value; a float needs at most 105 significant digits.
Decimal ExactDigits(float value) {
    std::array<char, 160> buffer{};
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto result = engine::compat::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                 std::chars_format::scientific, 120);
    return FromScientific(buffer.data(), result.ptr, std::signbit(value));
}

Decimal ShortestDigits(float value) {
    std::array<char, 48> buffer{};
    // The magnitude stays a float here. Widened to double, 0.1f would yield the many digits a
    // double needs instead of a single 1.
    const auto result = engine::compat::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                 std::fabs(value), std::chars_format::scientific);
    return FromScientific(buffer.data(), result.ptr, std::signbit(value));
}

// Keeps the first pos digits, rounding half away from zero; pos may be zero or negative.
void RoundNumber(Decimal& d, int pos) {
    const int length = static_cast<int>(d.digits.size());
    int i = std::clamp(pos, 0, length);
    // The comparison with pos rules out a clamped position. A negative pos means the value lies
    // below a tenth of the last kept place, so it falls through and becomes zero.
    if (i == pos && i < length && d.digits[static_cast<std::size_t>(i)] >= '5') {
        // A carry runs left through the nines, which are dropped because they turn into trailing
        // zeros: 1.996 kept to three digits becomes digit 2.
        while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '9') {
            --i;
        }
        if (i > 0) {
            ++d.digits[static_cast<std::size_t>(i - 1)];
        } else {
            // Every kept digit was a nine, or none was kept, so the number gains a place: 99.96
            // kept to three digits becomes digit 1 with scale 3, which is 100.
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        // A cut can expose zeros at the end; removing them restores the rule that digits has no
        // trailing zeros.
        while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '0') {
            --i;
        }
    }
    d.digits.resize(static_cast<std::size_t>(i));
    if (i == 0) {
        d.scale = 0;
        // A value rounded away to nothing loses its sign, so Fixed never prints -0.00.
        d.negative = false;
    }
}

std::string FormatGeneral(const Decimal& d, int maxDigits) {
    if (d.digits.empty()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    int digPos = d.scale;
    // With maxDigits 7, 9999999 has scale 7 and stays plain while 10000000 has scale 8 and becomes
    // 1E+07. At the low end 0.0001 has scale -3 and stays plain.
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) {
        digPos = 1;
    }
    std::size_t k = 0;
    if (digPos > 0) {
        for (int n = 0; n < digPos; ++n) {
            // Zeros stand in once the stored digits run out: digits 12 with scale 4 print as 1200.
            out.push_back(k < d.digits.size() ? d.digits[k++] : '0');
        }
    } else {
        out.push_back('0');
    }
    if (k < d.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) {
            out.push_back('0');
        }
        out.append(d.digits, k);
    }
    if (scientific) {
        const int exponent = d.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) {
            out.push_back('0');
        }
        out += e;
    }
    return out;
}

// The digits of the integer part (at least "0" when withZero), then the decimals from position scale.
std::string IntegerPart(const Decimal& d, bool withZero, std::size_t& k) {
    std::string out;
    // k is left on the first digit after the point, where the caller goes on reading.
    if (d.scale > 0) {
        for (int n = 0; n < d.scale; ++n) {
            out.push_back(k < d.digits.size() ? d.digits[k++] : '0');
        }
    } else if (withZero) {
        out.push_back('0');
    }
    return out;
}

const char* NonFinite(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0.f ? "-Infinity" : "Infinity";
}

} // namespace

std::string General(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    Decimal d = ExactDigits(value);
    RoundNumber(d, 7);
    return FormatGeneral(d, 7);
}

std::string Fixed(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    Decimal d = ExactDigits(value);
    RoundNumber(d, d.scale + 2);
    std::size_t k = 0;
    std::string out = d.negative ? "-" : "";
    out += IntegerPart(d, true, k);
    out.push_back('.');
    int digPos = d.scale;
    for (int n = 0; n < 2; ++n) {
        // A negative scale counts the zeros between the point and the first digit: 0.05 has scale
        // -1, so one zero is written and then the 5.
        if (digPos < 0) {
            out.push_back('0');
            ++digPos;
        } else {
            out.push_back(k < d.digits.size() ? d.digits[k++] : '0');
        }
    }
    return out;
}

std::string OneDecimal(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    Decimal d = ExactDigits(value);
    // The two roundings are not the same as one: the float 2.24999976 first becomes 2.25 and then
    // 2.3, where a single cut would give 2.2.
    RoundNumber(d, 7);
    // Whatever survives this has a scale of zero or more (0.05 becomes digit 1, scale 0), so no
    // zeros are needed after the point below.
    RoundNumber(d, d.scale + 1);
    if (d.digits.empty()) {
        return "";
    }
    std::size_t k = 0;
    std::string out = d.negative ? "-" : "";
    out += IntegerPart(d, false, k);
    if (k < d.digits.size()) {
        out.push_back('.');
        out.push_back(d.digits[k]);
    }
    return out;
}

std::string DefaultText(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    if (value == 0.f) {
        // The sign is kept so that the text reads back as the same float.
        return std::signbit(value) ? "-0" : "0";
    }
    const Decimal d = ShortestDigits(value);
    // The shortest form of a float has at most 9 digits, so the limit is 9 in practice: 123456792
    // prints as 123456790 and 1e9 as 1E+09.
    return FormatGeneral(d, std::max(static_cast<int>(d.digits.size()), 9));
}

// Inserting the sign rather than writing "$" + text keeps GCC 12's -Wrestrict false positive out of
// release builds.
std::string GeneralDollars(float value) {
    std::string text = General(value);
    text.insert(0, 1, '$');
    return text;
}

std::string FixedDollars(float value) {
    std::string text = Fixed(value);
    text.insert(0, 1, '$');
    return text;
}

float RoundToCents(float value) {
    double d = value;
    // NaN and infinity fail this test as well and pass through unchanged.
    if (std::fabs(d) < 1e16) {
        d = std::nearbyint(d * 100.0) / 100.0;
    }
    return static_cast<float>(d);
}

std::string CompactDollars(float value, bool roundUp) {
    if (!std::isfinite(value) || std::fabs(value) < kCompactFrom) {
        return GeneralDollars(RoundToCents(value));
    }
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "T"};
    const double magnitude = std::fabs(static_cast<double>(value));
    // Each suffix covers three powers of ten: 2.5e6 has a logarithm near 6.4, giving 2 after the
    // division and index 1, M. The clamp keeps 1e15 and above on T.
    int suffix = std::clamp(static_cast<int>(std::floor(std::log10(magnitude) / 3.0)) - 1, 0, 3);
    double scaled = magnitude / std::pow(1000.0, suffix + 1);
    // Three significant digits; beyond the last suffix the integer part simply grows.
    int decimals = scaled >= 100.0 ? 0 : scaled >= 10.0 ? 1 : 2;
    // A float sits a few units of its last place off a round figure (45.6e9 is 45599997952): such a
    // hair is not cut off.
    const double step = std::pow(10.0, decimals);
    // The tolerance is a millionth of the scaled figure: 45599997952 scales to 455.99998, and
    // adding 0.00046 lets the floor reach 456, printed as 45.6B.
    const double hair = scaled * step * 1e-6;
    double kept = roundUp ? std::ceil(scaled * step - hair) : std::floor(scaled * step + hair);
    if (decimals == 0 && kept >= 1000.0 && suffix < 3) {
        ++suffix; // 999.5K rounded up is 1M
        kept = 1.0;
    }
    std::string digits = fmt::format("{:.{}f}", kept / std::pow(10.0, decimals), decimals);
    // Only decimals may lose zeros; without this check 100 would shrink to 1.
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.back() == '.') {
            digits.pop_back();
        }
    }
    return fmt::format("${}{}{}", value < 0.f ? "-" : "", digits, kSuffixes[suffix]);
}

std::string WholeDollars(float value) {
    if (!std::isfinite(value)) {
        return GeneralDollars(value);
    }
    // The small allowance keeps a sum just short of a whole dollar from dropping one: 11.99995
    // shows $12, while 11.99 shows $11.
    return fmt::format("${:.0f}", std::floor(static_cast<double>(value) + 1e-4));
}

} // namespace Keystone::Scripts::Currency::MoneyText
