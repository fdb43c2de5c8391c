/*
 * Checks float math functions from cmath in two ways: by comparing them with their double versions
 * at random arguments, and by pinning results at zeros, infinities, NaN and range limits. The
 * random test measures every difference through Ulps, so one tolerance works for tiny and huge
 * results alike. The edge test passes its inputs through At and mostly compares exact values.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Distance in representable floats; NaN to NaN is 0.
std::int64_t Ulps(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) {
        return 0;
    }
    // The bits are copied out because float bit patterns of one sign sort like integers. Negative
    // ones sort backwards, so ordered mirrors them below zero: -0.f has the bits INT32_MIN and
    // maps to 0, the same as +0.f, and the smallest negative subnormal maps to -1. The difference
    // needs 64 bits, since the distance from -infinity to +infinity does not fit in 32.
    std::int32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    const auto ordered = [](std::int32_t v) { return v < 0 ? std::int64_t{INT32_MIN} - v : std::int64_t{v}; };
    return std::llabs(ordered(x) - ordered(y));
}

// The float functions the game, GLM and the physics library call must give the double-precision result
// rounded once, on every target: a target's own libm is off by one unit in 1-16 % of arguments, and
// differently on each.
TEST(StrictMath, FloatFunctionsAreTheRoundedDoubleResult) {
    struct Case {
        const char* name;
        // The parameter type of each lambda picks the float or the double overload of the same std
        // function; capturing nothing, the lambdas convert to plain function pointers.
        float (*single)(float);
        double (*reference)(double);
        float low, high;
    };
    const Case cases[] = {
        {"sin", [](float x) { return std::sin(x); }, [](double x) { return std::sin(x); }, -20.f, 20.f},
        {"sin of a large angle", [](float x) { return std::sin(x); }, [](double x) { return std::sin(x); }, -1e7f, 1e7f},
        {"cos", [](float x) { return std::cos(x); }, [](double x) { return std::cos(x); }, -20.f, 20.f},
        {"cos of a huge angle", [](float x) { return std::cos(x); }, [](double x) { return std::cos(x); }, -1e30f, 1e30f},
        {"tan", [](float x) { return std::tan(x); }, [](double x) { return std::tan(x); }, -3.f, 3.f},
        {"atan", [](float x) { return std::atan(x); }, [](double x) { return std::atan(x); }, -50.f, 50.f},
        {"asin", [](float x) { return std::asin(x); }, [](double x) { return std::asin(x); }, -1.f, 1.f},
        {"acos", [](float x) { return std::acos(x); }, [](double x) { return std::acos(x); }, -1.f, 1.f},
        {"exp", [](float x) { return std::exp(x); }, [](double x) { return std::exp(x); }, -104.f, 89.f},
        {"exp2", [](float x) { return std::exp2(x); }, [](double x) { return std::exp2(x); }, -150.f, 128.f},
        {"log2", [](float x) { return std::log2(x); }, [](double x) { return std::log2(x); }, 0.f, 8.f},
        {"cbrt", [](float x) { return std::cbrt(x); }, [](double x) { return std::cbrt(x); }, -30.f, 30.f},
    };
    // One fixed seed makes a failure repeatable. The cases and the two-argument loop below draw
    // from the same generator, so adding or reordering a case changes the arguments of all that
    // follow.
    std::mt19937 generator(20240601);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<float> arguments(c.low, c.high);
        int off = 0;
        for (int i = 0; i < 20000; ++i) {
            const float x = arguments(generator);
            const std::int64_t ulps = Ulps(c.single(x), static_cast<float>(c.reference(x)));
            // One unit is tolerated here and counted below; a larger error ends the whole test at
            // once.
            ASSERT_LE(ulps, 1) << "at " << x;
            off += ulps != 0;
        }
        // Double rounding may leave one in a million a unit off, never one in a hundred.
        EXPECT_LE(off, 2);
    }
    std::uniform_real_distribution<float> plane(-100.f, 100.f);
    for (int i = 0; i < 20000; ++i) {
        const float y = plane(generator);
        const float x = plane(generator);
        // Widening to double is exact, so both calls see the same point. Unlike the table above,
        // no single mismatch is allowed.
        ASSERT_EQ(Ulps(std::atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))), 0) << y << ", " << x;
        ASSERT_EQ(Ulps(std::hypot(y, x), static_cast<float>(std::hypot(double{y}, double{x}))), 0) << y << ", " << x;
    }
}

// Through a volatile, so that the compiler cannot fold the calls with constants itself.
float At(float x) {
    volatile float v = x;
    return v;
}

TEST(StrictMath, EdgesAreTheStandardOnes) {
    const float inf = At(std::numeric_limits<float>::infinity());
    const float pi = At(3.14159265f);
    EXPECT_TRUE(std::isnan(std::sin(inf)));
    EXPECT_TRUE(std::isnan(std::cos(-inf)));
    EXPECT_TRUE(std::isnan(std::asin(At(1.5f))));
    EXPECT_TRUE(std::isnan(std::log2(At(-1.f))));
    // The sign bit is tested because -0.f == 0.f would pass with either sign.
    EXPECT_TRUE(std::signbit(std::sin(At(-0.f))));
    EXPECT_EQ(std::cos(At(0.f)), 1.f);
    EXPECT_EQ(std::exp(At(0.f)), 1.f);
    // The largest float is about e^88.7, so 89 overflows to infinity; -110 on the next line lies
    // below even the subnormals and gives zero.
    EXPECT_EQ(std::exp(At(89.f)), inf);
    EXPECT_EQ(std::exp(At(-110.f)), 0.f);
    EXPECT_EQ(std::log2(At(0.f)), -inf);
    EXPECT_EQ(std::log2(At(1024.f)), 10.f);
    EXPECT_EQ(std::cbrt(At(-27.f)), -3.f);
    EXPECT_EQ(std::atan(inf), static_cast<float>(std::atan(double{inf})));
    // With a negative x, the sign of a zero y chooses between +pi and -pi.
    EXPECT_FLOAT_EQ(std::atan2(At(0.f), At(-1.f)), pi);
    EXPECT_FLOAT_EQ(std::atan2(At(-0.f), At(-1.f)), -pi);
    EXPECT_FLOAT_EQ(std::atan2(inf, -inf), 3.f * pi / 4.f);
    EXPECT_EQ(std::atan2(At(1.f), inf), 0.f);
    // An infinite side makes the length infinite whatever the other side is, even NaN.
    EXPECT_EQ(std::hypot(inf, At(std::numeric_limits<float>::quiet_NaN())), inf);
    float s = 0.f, c = 0.f;
    sincosf(pi / 2.f, &s, &c);
    EXPECT_EQ(s, 1.f);
    // The float nearest pi/2 is not exactly pi/2, so its cosine is about -4.4e-8 and not 0.
    EXPECT_EQ(c, static_cast<float>(std::cos(double{pi / 2.f})));
}

} // namespace
