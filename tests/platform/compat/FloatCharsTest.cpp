// Float text both ways, as the standard library writes and reads it (the browser build has its own).
#include "platform/compat/FloatChars.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <system_error>

namespace {

using engine::compat::from_chars;
using engine::compat::to_chars;

// No real format has this value, so it can mark the overload that takes no format.
constexpr auto kPlain = static_cast<std::chars_format>(0);

// Writes the shortest text that reads back as the same value. The buffer leaves ample room for the
// longest case here, the smallest double in fixed notation, at 326 characters.
template <typename T> std::string Text(T value, std::chars_format format) {
    char buffer[1200];
    const auto result = format == kPlain ? to_chars(buffer, buffer + sizeof buffer, value)
                                         : to_chars(buffer, buffer + sizeof buffer, value, format);
    EXPECT_EQ(result.ec, std::errc{});
    // to_chars writes no terminating null, so the returned pointer marks the end.
    return std::string(buffer, result.ptr);
}

// Without a format the shorter notation wins: 1e5 becomes "1e+05", 5 characters against 6, while
// 100 stays "100". General goes by the exponent instead, fixed from -4 up to 5, so 1e5 is "100000"
// but 1e-5 is "1e-05". Fixed writes large whole numbers exactly, which is why 1.2345e30 ends in
// digits that were never typed.
TEST(FloatChars, ShortestTextOfDoublesInEachFormat) {
    struct Case {
        double value;
        std::chars_format format;
        const char* text;
    };
    using F = std::chars_format;
    const Case cases[] = {
        {100.0, F::general, "100"},
        {100.0, F::scientific, "1e+02"},
        {100.0, kPlain, "100"},
        {1e5, F::general, "100000"},
        {1e5, kPlain, "1e+05"},
        {123456.7, F::general, "123456.7"},
        {123456789.0, F::general, "1.23456789e+08"},
        {123456789.0, kPlain, "123456789"},
        {1e21, F::fixed, "1000000000000000000000"},
        {1e21, kPlain, "1e+21"},
        {1.2345e30, F::fixed, "1234500000000000028910431502336"},
        {1.2345e30, F::general, "1.2345e+30"},
        {0.0001, F::general, "0.0001"},
        {0.0001, kPlain, "1e-04"},
        {1e-5, F::fixed, "0.00001"},
        {1e-5, F::general, "1e-05"},
        {-1.5, F::scientific, "-1.5e+00"},
        {0.1, F::scientific, "1e-01"},
        {0.0, F::scientific, "0e+00"},
        {-0.0, kPlain, "-0"},
        {5e-324, F::general, "5e-324"},
        {DBL_MAX, F::scientific, "1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.value, c.format), c.text) << c.text;
    }
}

// Guards against widening to double first: 0.1f would then come out as 0.10000000149011612. The
// smallest positive float is about 1.4e-45, yet "1e-45" is already enough to identify it.
TEST(FloatChars, ShortestTextOfFloatsUsesFloatPrecision) {
    struct Case {
        float value;
        std::chars_format format;
        const char* text;
    };
    using F = std::chars_format;
    const Case cases[] = {
        {0.1f, kPlain, "0.1"},
        {0.1f, F::scientific, "1e-01"},
        {16777216.f, F::scientific, "1.6777216e+07"},
        {FLT_MAX, kPlain, "3.4028235e+38"},
        {1e-45f, F::scientific, "1e-45"},
        {FLT_MIN, F::scientific, "1.1754944e-38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.value, c.format), c.text) << c.text;
    }
}

TEST(FloatChars, GivenPrecisionWritesEveryDigitAsked) {
    char buffer[200];
    auto result = to_chars(buffer, buffer + sizeof buffer, 0.1, std::chars_format::scientific, 20);
    EXPECT_EQ(std::string(buffer, result.ptr), "1.00000000000000005551e-01");
    result = to_chars(buffer, buffer + sizeof buffer, 2.5, std::chars_format::fixed, 3);
    EXPECT_EQ(std::string(buffer, result.ptr), "2.500");
    result = to_chars(buffer, buffer + sizeof buffer, 1234.5f, std::chars_format::general, 3);
    EXPECT_EQ(std::string(buffer, result.ptr), "1.23e+03");
}

TEST(FloatChars, AShortBufferIsRefusedNotOverrun) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // "123.25" needs six characters and gets three. The fourth lies outside the range passed in
    // and acts as a guard; the first three are left unchecked because their content is unspecified
    // after a failure.
    const auto result = to_chars(buffer, buffer + 3, 123.25, std::chars_format::fixed);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + 3);
    EXPECT_EQ(buffer[3], 'x');
}

// The returned pointer must stand just behind the number: "-2e3x" uses 4 characters, and "7." uses
// 2 because a trailing point belongs to it.
TEST(FloatChars, ReadingStopsAtTheFirstCharacterThatIsNotPartOfTheNumber) {
    struct Case {
        const char* text;
        double value;
        std::size_t used;
    };
    const Case cases[] = {
        {"1.5", 1.5, 3}, {"-2e3x", -2000.0, 4}, {"0.25 ", 0.25, 4}, {"7.", 7.0, 2}, {"inf", INFINITY, 3}};
    for (const Case& c : cases) {
        double value = 0.0;
        // A named string keeps the characters alive while result.ptr is compared with them.
        const std::string text = c.text;
        const auto result = from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, std::errc{}) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), c.used) << c.text;
    }
}

// Unlike strtod, from_chars accepts neither leading spaces nor a plus sign. The starting value 42
// shows whether a failed read wrote anything.
TEST(FloatChars, TextThatIsNoNumberOrOutOfRangeLeavesTheValueAlone) {
    struct Case {
        const char* text;
        std::errc error;
    };
    const Case cases[] = {{"", std::errc::invalid_argument},
                          {"x1", std::errc::invalid_argument},
                          {"+1", std::errc::invalid_argument},
                          {" 1", std::errc::invalid_argument},
                          {"1e400", std::errc::result_out_of_range}};
    for (const Case& c : cases) {
        double value = 42.0;
        const std::string text = c.text;
        const auto result = from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, c.error) << c.text;
        EXPECT_EQ(value, 42.0) << c.text;
    }
    // The range is that of the target type: 1e39 fits a double but exceeds the largest float,
    // about 3.4e38.
    float narrow = 42.f;
    const std::string big = "1e39";
    EXPECT_EQ(from_chars(big.data(), big.data() + big.size(), narrow).ec, std::errc::result_out_of_range);
    EXPECT_EQ(narrow, 42.f);
}

// The comparison is exact, with no tolerance. The literal 9007199254740993 is 2^53 + 1, which no
// double can hold, so the value that makes the trip is its rounded neighbour 9007199254740992.
TEST(FloatChars, EveryShortestTextReadsBackAsTheSameDouble) {
    const double values[] = {0.1,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             6.02214076e23,
                             1.602176634e-19,
                             9007199254740993.0,
                             std::numeric_limits<double>::denorm_min(),
                             123.456,
                             -98765.4321};
    for (double value : values) {
        for (std::chars_format format :
             {kPlain, std::chars_format::general, std::chars_format::scientific, std::chars_format::fixed}) {
            const std::string text = Text(value, format);
            // No tested value is zero, so a read that fails and leaves 0 shows up as a mismatch.
            double back = 0.0;
            from_chars(text.data(), text.data() + text.size(), back);
            EXPECT_EQ(back, value) << text;
        }
    }
}

} // namespace
