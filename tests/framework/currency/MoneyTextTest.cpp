/*
 * Pins the exact text and rounding of money values. Each table pairs a float with the result one
 * formatter must return, and the formatters follow different rules for digits, ties, zeros and
 * exponents: 15000000 is 1.5E+07 in the general form and 15000000.00 in the fixed one. The long
 * decimals beside some rows are what the float really holds, and that value decides which way it
 * rounds. A round-trip test over random bit patterns reaches values that no table lists.
 */
#include "framework/currency/MoneyText.h"

#include "platform/compat/BitCast.h"
#include "platform/compat/FloatChars.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Keystone::Scripts::Currency {
namespace {

struct TextCase {
    float value;
    std::string expected;
};

// Takes a plain function pointer, so one loop serves each formatter that turns a float into a
// string. A mismatch does not stop the loop, so one run reports all the wrong rows.
void ExpectTexts(std::string (*format)(float), const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(format(c.value), c.expected) << "value " << c.value;
    }
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Trailing zeros are dropped, and the exponent form starts where seven digits no longer reach the
// decimal point: 9999999 stays plain while 10000000 becomes 1E+07. At the small end 0.0001 stays
// plain and 0.00001 becomes 1E-05. Negative zero loses its sign.
TEST(MoneyText, GeneralKeepsSevenSignificantDigits) {
    ExpectTexts(&MoneyText::General, {
                                         {150.f, "150"},
                                         {12.5f, "12.5"},
                                         {1.005f, "1.005"}, // 1.00499999523... cut to 7 digits
                                         {0.1f, "0.1"},
                                         {0.3f, "0.3"},
                                         {1234567.f, "1234567"},
                                         {9999999.f, "9999999"},
                                         {1234567.5f, "1234568"}, // exact tie, away from zero
                                         {1234568.5f, "1234569"}, // not to the even neighbour
                                         {12345678.f, "1.234568E+07"},
                                         {15000000.f, "1.5E+07"},
                                         {10000000.f, "1E+07"},
                                         {16777216.f, "1.677722E+07"},
                                         {3.4028235e38f, "3.402823E+38"},
                                         {0.0001f, "0.0001"},
                                         {0.00001f, "1E-05"},
                                         {0.000015f, "1.5E-05"},
                                         {-2.5f, "-2.5"},
                                         {0.f, "0"},
                                         {-0.f, "0"},
                                         {kInfinity, "Infinity"},
                                         {-kInfinity, "-Infinity"},
                                         {kNaN, "NaN"},
                                     });
}

TEST(MoneyText, FixedRoundsTheExactValueToTwoDecimals) {
    ExpectTexts(&MoneyText::Fixed, {
                                       {12.345f, "12.35"}, // 12.3450002670288...
                                       {2.675f, "2.67"},   // 2.67499995231628...
                                       {0.125f, "0.13"},   // exact tie, away from zero
                                       {0.005f, "0.00"},   // 0.00499999988824...
                                       {0.015f, "0.01"},
                                       {99.999f, "100.00"},
                                       {0.f, "0.00"},
                                       {3.f, "3.00"},
                                       {1234567.f, "1234567.00"},
                                       {15000000.f, "15000000.00"},
                                       {-1.5f, "-1.50"},
                                       {-0.001f, "0.00"},
                                   });
}

TEST(MoneyText, OneDecimalPatternDropsZeros) {
    ExpectTexts(&MoneyText::OneDecimal, {
                                            {12.34f, "12.3"},
                                            {12.f, "12"},
                                            {0.5f, ".5"},
                                            {0.f, ""},
                                            {0.04f, ""},
                                            {0.05f, ".1"},
                                            {0.25f, ".3"},
                                            {99.96f, "100"},
                                            {1.2499999f, "1.3"}, // 7 digits give 1.25 first
                                            {123456789.f, "123456800"},
                                            {-0.5f, "-.5"},
                                            {-0.04f, ""},
                                        });
}

// The text holds just enough digits to name the float: 123456789 is stored as 123456792, and
// 123456790 is already closer to it than to any neighbour. Negative zero keeps its sign here,
// unlike in the general form, and plain digits last longer, with 123456790 written out and 1e10 as
// 1E+10.
TEST(MoneyText, DefaultTextIsTheShortestRoundTrip) {
    ExpectTexts(&MoneyText::DefaultText, {
                                             {0.1f, "0.1"},
                                             {100.f, "100"},
                                             {2.5f, "2.5"},
                                             {0.5f, "0.5"},
                                             {1.005f, "1.005"},
                                             {16777216.f, "16777216"},
                                             {123456789.f, "123456790"},
                                             {15000000.f, "15000000"},
                                             {1e10f, "1E+10"},
                                             {0.00001f, "1E-05"},
                                             {3.4028235e38f, "3.4028235E+38"},
                                             {std::numeric_limits<float>::denorm_min(), "1E-45"},
                                             {-0.f, "-0"},
                                             {kNaN, "NaN"},
                                         });
}

TEST(MoneyText, DefaultTextReadsBackAsTheSameFloat) {
    // The fixed seed gives the same patterns on every run, so a failure can be repeated. Random
    // bits, unlike random numbers from a range, reach tiny, huge and negative values alike.
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = engine::compat::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // Many bit patterns are NaN but they share one text, so they cannot come back bit for bit.
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = MoneyText::DefaultText(value);
        float back = 0.f;
        const auto result = engine::compat::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc{}) << text;
        // The parser must use up the whole text; a number followed by leftovers would otherwise
        // pass.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        // Bits are compared because -0 and 0 are equal as floats, which would hide a lost sign.
        ASSERT_EQ(engine::compat::bit_cast<std::uint32_t>(back),
                  engine::compat::bit_cast<std::uint32_t>(value))
            << text;
    }
}

// The sign is put before the fixed or general text, whose rules stay the same: 1234567 is written
// out and 12345678 still turns to an exponent.
TEST(MoneyText, DollarTexts) {
    EXPECT_EQ(MoneyText::FixedDollars(12.345f), "$12.35");
    EXPECT_EQ(MoneyText::GeneralDollars(1.005f), "$1.005");
    EXPECT_EQ(MoneyText::GeneralDollars(15000000.f), "$1.5E+07");
    EXPECT_EQ(MoneyText::GeneralDollars(1234567.f), "$1234567");
    EXPECT_EQ(MoneyText::GeneralDollars(12345678.f), "$1.234568E+07");
}

// Shortening starts at 100000. By default the digits after the third are cut, for a balance; with
// true they are rounded up, for a price: 1234567.5 gives $1.23M and $1.24M. Rounding up can carry
// into the next unit, as 999999 does in going to $1M. A float cannot hold 45600000000 exactly and
// keeps 45599997952, yet both directions must say $45.6B, so a plain cut of the held value would
// be wrong.
TEST(MoneyText, CompactDollarsKeepThreeDigitsAndNeverOverstateABalanceOrUnderstateAPrice) {
    const struct {
        float value;
        const char* down;
        const char* up;
    } cases[] = {
        {99999.99f, "$99999.99", "$99999.99"}, // below the threshold: the exact text
        {12.345f, "$12.35", "$12.35"},
        {100000.f, "$100K", "$100K"},
        {100031.f, "$100K", "$101K"},
        {999999.f, "$999K", "$1M"},
        {1230000.f, "$1.23M", "$1.23M"}, // a round figure that the float holds a hair under
        {1234567.5f, "$1.23M", "$1.24M"},
        {12345678.f, "$12.3M", "$12.4M"},
        {45600000000.f, "$45.6B", "$45.6B"},
        {1e12f, "$1T", "$1T"},
        {-2500000.f, "$-2.5M", "$-2.5M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyText::CompactDollars(c.value), c.down) << c.value;
        EXPECT_EQ(MoneyText::CompactDollars(c.value, true), c.up) << c.value;
    }
}

// Ties go to the even cent here, so 0.125 becomes 0.12, while the two-decimal text of the same
// value is 0.13. A float near 1e20 has no room for cents and comes back unchanged.
TEST(MoneyText, RoundsToCentsWithTiesToEven) {
    const struct {
        float value;
        float expected;
    } cases[] = {
        {0.125f, 0.12f}, // exact tie, to the even neighbour
        {0.375f, 0.38f}, // exact tie, to the even neighbour upwards
        {2.675f, 2.67f}, // lies just below the tie as a float
        {0.135f, 0.14f}, // lies just above it
        {1.005f, 1.f},   {-0.125f, -0.12f}, {12.345f, 12.35f}, {100.f, 100.f}, {1e20f, 1e20f},
    };
    for (const auto& c : cases) {
        // The comparison has no tolerance: the result must be the very float that the expected
        // literal names.
        EXPECT_EQ(MoneyText::RoundToCents(c.value), c.expected) << "value " << c.value;
    }
    // NaN is unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(MoneyText::RoundToCents(kNaN)));
    EXPECT_EQ(MoneyText::RoundToCents(kInfinity), kInfinity);
}

} // namespace
} // namespace Keystone::Scripts::Currency
