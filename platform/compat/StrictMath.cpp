// The single-precision transcendental functions of the C library, defined here so that every target
// computes them alike: the game's code, GLM and the physics library all call these, never a
// target's own libm (whose results differ in the last bit between glibc builds, CPUs with and without
// FMA, and the browser's musl). Each is evaluated in double precision from IEEE-exact operations only
// (this file is built without contraction, and without builtins but memcpy), then rounded once to
// float, which makes it correctly rounded for all but a vanishing share of arguments.
//
// No libm header is included: the definitions must not meet the library's own declarations.

#include <cstdint>
#include <limits>

namespace {

using std::uint32_t;
using std::uint64_t;

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiHalf = 1.57079632679489655800e+00;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInvLn2 = 1.44269504088896338700e+00;

uint32_t Bits(float x) {
    uint32_t u;
    __builtin_memcpy(&u, &x, sizeof u);
    return u;
}
uint64_t Bits(double x) {
    uint64_t u;
    __builtin_memcpy(&u, &x, sizeof u);
    return u;
}
double FromBits(uint64_t u) {
    double x;
    __builtin_memcpy(&x, &u, sizeof x);
    return x;
}

bool IsNan(float x) { return (Bits(x) & 0x7fffffffu) > 0x7f800000u; }
bool IsInf(float x) { return (Bits(x) & 0x7fffffffu) == 0x7f800000u; }
float Nan() { return std::numeric_limits<float>::quiet_NaN(); }
double Abs(double x) { return FromBits(Bits(x) & 0x7fffffffffffffffull); }

// Nearest integer, ties away from zero, for |x| < 2^52.
double Round(double x) {
    const double shifted = Abs(x) + 0.5;
    const double whole = static_cast<double>(static_cast<int64_t>(shifted));
    return x < 0 ? -whole : whole;
}

// 2^k for a k the double's exponent can hold.
double Pow2(int k) { return FromBits(static_cast<uint64_t>(k + 1023) << 52); }

// --- sine and cosine -------------------------------------------------------------------------------

// Minimax polynomials on [-pi/4, pi/4], accurate to about 2^-58.
double KernelSin(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.66666666666666324348e-01 +
                    z * (8.33333333332248946124e-03 +
                         z * (-1.98412698298579493134e-04 +
                              z * (2.75573137070700676789e-06 +
                                   z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}
double KernelCos(double r) {
    const double z = r * r;
    return 1.0 - 0.5 * z +
           z * z *
               (4.16666666666666019037e-02 +
                z * (-1.38888888888741095749e-03 +
                     z * (2.48015872894767294178e-05 +
                          z * (-2.75573143513906633035e-07 +
                               z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// The bits of 2/pi after the point, as 32-bit windows whose ends step by 8 bits: the window for an
// exponent is picked by index, for arguments too large to reduce with pi/2 in parts.
constexpr uint32_t kInvPio4[] = {0x000000a2, 0x0000a2f9, 0x00a2f983, 0xa2f9836e, 0xf9836e4e, 0x836e4e44,
                                 0x6e4e4415, 0x4e441529, 0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1,
                                 0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0, 0x34ddc0db, 0xddc0db62,
                                 0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041};

// x reduced to r in about [-pi/4, pi/4] with x = r + n * pi/2; the quadrant n comes back mod 4.
double Reduce(float x, int& n) {
    const double d = x;
    if (Abs(d) < 1048576.0) {
        // pi/2 as two parts of 33 bits and a tail: k times each part is exact for |k| < 2^20.
        const double k = Round(d * 6.36619772367581382433e-01);
        n = static_cast<int>(static_cast<int64_t>(k) & 3);
        return ((d - k * 1.57079632673412561417e+00) - k * 6.07710050630396597660e-11) -
               k * 2.02226624879595063154e-21;
    }
    // The bits of 4/pi that matter for this exponent, times the 24-bit mantissa, in integers.
    uint32_t xi = Bits(x) & 0x7fffffffu;
    const uint32_t* arr = &kInvPio4[(xi >> 26) & 15];
    const int shift = static_cast<int>((xi >> 23) & 7);
    xi = (xi & 0xffffff) | 0x800000;
    xi <<= shift;
    uint64_t res0 = static_cast<uint64_t>(xi * arr[0]);
    const uint64_t res1 = static_cast<uint64_t>(xi) * arr[4];
    const uint64_t res2 = static_cast<uint64_t>(xi) * arr[8];
    res0 = (res2 >> 32) | (res0 << 32);
    res0 += res1;
    const uint64_t quadrant = (res0 + (1ull << 61)) >> 62;
    res0 -= quadrant << 62;
    const double r = static_cast<double>(static_cast<int64_t>(res0)) * 3.4061215800865545e-19; // pi * 2^-63
    // That was |x|; x = -r - n pi/2 for a negative one.
    if (Bits(x) >> 31) {
        n = static_cast<int>((4 - (quadrant & 3)) & 3);
        return -r;
    }
    n = static_cast<int>(quadrant & 3);
    return r;
}

void SinCos(float x, double& s, double& c) {
    int n = 0;
    const double r = Reduce(x, n);
    const double sr = KernelSin(r);
    const double cr = KernelCos(r);
    switch (n) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
    }
}

// --- arc tangent -----------------------------------------------------------------------------------

// atan on [0, inf) to about 2^-56, by the reduction to |t| < 7/16 around 0.5, 1 and 1.5.
double AtanPositive(double x) {
    double offset = 0.0;
    double t = x;
    if (x >= 2.4375) {
        offset = kPiHalf;
        t = -1.0 / x;
    } else if (x >= 1.1875) {
        offset = 9.82793723247329054082e-01; // atan(1.5)
        t = (x - 1.5) / (1.0 + 1.5 * x);
    } else if (x >= 0.6875) {
        offset = 7.85398163397448278999e-01; // atan(1)
        t = (x - 1.0) / (x + 1.0);
    } else if (x >= 0.4375) {
        offset = 4.63647609000806093515e-01; // atan(0.5)
        t = (2.0 * x - 1.0) / (2.0 + x);
    }
    const double z = t * t;
    const double w = z * z;
    const double odd = z * (3.33333333333329318027e-01 +
                            w * (1.42857142725034663711e-01 +
                                 w * (9.09088713343650656196e-02 +
                                      w * (6.66107313738753120669e-02 +
                                           w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
    const double even = w * (-1.99999999998764832476e-01 +
                             w * (-1.11111104054623557880e-01 +
                                  w * (-7.69187620504482999495e-02 +
                                       w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
    return offset + (t - t * (odd + even));
}

double Atan2(double y, double x) {
    const bool negativeY = Bits(y) >> 63;
    const bool negativeX = Bits(x) >> 63;
    const double ay = Abs(y);
    const double ax = Abs(x);
    double angle;
    if (ay == 0.0) {
        angle = negativeX ? kPi : 0.0;
    } else if (ax == 0.0) {
        angle = kPiHalf;
    } else if (ay > ax) {
        angle = kPiHalf - AtanPositive(ax / ay);
        if (negativeX) {
            angle = kPi - angle;
        }
    } else {
        angle = AtanPositive(ay / ax);
        if (negativeX) {
            angle = kPi - angle;
        }
    }
    return negativeY ? -angle : angle;
}

// --- exponential and logarithm ---------------------------------------------------------------------

// e^r for |r| <= 0.35: Taylor to the 13th power, below 2^-60 there.
double ExpSmall(double r) {
    double term = 1.0;
    double sum = 1.0;
    for (int i = 1; i <= 13; ++i) {
        term = term * r / i;
        sum += term;
    }
    return sum;
}

// e^x for a double x whose result fits a float's range (or is far outside it).
float ExpToFloat(double x) {
    if (x > 89.0) {
        return std::numeric_limits<float>::infinity();
    }
    if (x < -104.0) {
        return 0.f;
    }
    const double k = Round(x * kInvLn2);
    // ln 2 in two parts: k times the first is exact for |k| < 2^11.
    const double r = (x - k * 6.93147180369123816490e-01) - k * 1.90821492927058770002e-10;
    return static_cast<float>(ExpSmall(r) * Pow2(static_cast<int>(k)));
}

// ln x for a positive, finite double.
double Log(double x) {
    uint64_t bits = Bits(x);
    int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    if (exponent == -1023) { // subnormal: scale into the normal range first
        x *= Pow2(54);
        bits = Bits(x);
        exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023 - 54;
    }
    double m = FromBits((bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
    if (m > 1.41421356237309514547) {
        m *= 0.5;
        ++exponent;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double sum = 0.0;
    for (int k = 23; k >= 3; k -= 2) {
        sum = (sum + 1.0 / k) * z;
    }
    return exponent * kLn2 + 2.0 * s * (1.0 + sum);
}

} // namespace

extern "C" {

float sinf(float x) {
    if (IsNan(x) || IsInf(x)) {
        return Nan();
    }
    if ((Bits(x) & 0x7fffffffu) < 0x39800000u) { // |x| < 2^-12: sin x rounds to x
        return x;
    }
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) {
    if (IsNan(x) || IsInf(x)) {
        return Nan();
    }
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

void sincosf(float x, float* s, float* c) {
    if (IsNan(x) || IsInf(x)) {
        *s = *c = Nan();
        return;
    }
    double ds, dc;
    SinCos(x, ds, dc);
    *s = (Bits(x) & 0x7fffffffu) < 0x39800000u ? x : static_cast<float>(ds);
    *c = static_cast<float>(dc);
}

float tanf(float x) {
    if (IsNan(x) || IsInf(x)) {
        return Nan();
    }
    if ((Bits(x) & 0x7fffffffu) < 0x39800000u) {
        return x;
    }
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
}

float atanf(float x) {
    if (IsNan(x)) {
        return x;
    }
    const double a = AtanPositive(Abs(x));
    return static_cast<float>(Bits(x) >> 31 ? -a : a);
}

float atan2f(float y, float x) {
    if (IsNan(x) || IsNan(y)) {
        return x + y;
    }
    if (IsInf(x) || IsInf(y)) {
        // The limits: a quarter turn per infinite side, pointing the way the signs say.
        const double qy = IsInf(y) ? 1.0 : 0.0;
        const double qx = IsInf(x) ? 1.0 : 0.0;
        double angle = qy == 1.0 && qx == 1.0 ? kPiHalf / 2.0 : (qy == 1.0 ? kPiHalf : 0.0);
        if (Bits(x) >> 31) {
            angle = qx == 1.0 ? kPi - angle : (qy == 1.0 ? kPiHalf : kPi);
        }
        return static_cast<float>(Bits(y) >> 31 ? -angle : angle);
    }
    return static_cast<float>(Atan2(y, x));
}

float asinf(float x) {
    if (IsNan(x) || x > 1.f || x < -1.f) {
        return Nan();
    }
    const double d = x;
    // (1 - x)(1 + x) is exact in double for a float x.
    return static_cast<float>(Atan2(d, __builtin_sqrt((1.0 - d) * (1.0 + d))));
}

float acosf(float x) {
    if (IsNan(x) || x > 1.f || x < -1.f) {
        return Nan();
    }
    const double d = x;
    return static_cast<float>(Atan2(__builtin_sqrt((1.0 - d) * (1.0 + d)), d));
}

float expf(float x) {
    if (IsNan(x)) {
        return x;
    }
    return ExpToFloat(x);
}

float exp2f(float x) {
    if (IsNan(x)) {
        return x;
    }
    if (x > 129.f) {
        return std::numeric_limits<float>::infinity();
    }
    if (x < -151.f) {
        return 0.f;
    }
    const double k = Round(x);
    const double r = (static_cast<double>(x) - k) * kLn2; // x - k is exact
    return static_cast<float>(ExpSmall(r) * Pow2(static_cast<int>(k)));
}

float log2f(float x) {
    if (IsNan(x) || x < 0.f) {
        return Nan();
    }
    if (x == 0.f) {
        return -std::numeric_limits<float>::infinity();
    }
    if (IsInf(x)) {
        return x;
    }
    // Powers of two exactly.
    const uint32_t bits = Bits(x);
    if ((bits & 0x7fffffu) == 0 && (bits >> 23) != 0) {
        return static_cast<float>(static_cast<int>(bits >> 23) - 127);
    }
    return static_cast<float>(Log(x) * kInvLn2);
}

float cbrtf(float x) {
    if (IsNan(x) || IsInf(x) || x == 0.f) {
        return x;
    }
    const double a = Abs(x);
    // A first guess from the exponent, then Newton steps, each doubling the correct bits.
    const int exponent = static_cast<int>((Bits(a) >> 52) & 0x7ff) - 1023;
    const int third = exponent >= 0 ? exponent / 3 : -((-exponent + 2) / 3);
    double y = Pow2(third);
    for (int i = 0; i < 7; ++i) {
        y = y - (y * y * y - a) / (3.0 * y * y);
    }
    return static_cast<float>(Bits(x) >> 31 ? -y : y);
}

float hypotf(float x, float y) {
    if (IsInf(x) || IsInf(y)) {
        return std::numeric_limits<float>::infinity();
    }
    if (IsNan(x) || IsNan(y)) {
        return Nan();
    }
    const double dx = x;
    const double dy = y;
    return static_cast<float>(__builtin_sqrt(dx * dx + dy * dy));
}

} // extern "C"
