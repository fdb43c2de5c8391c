/*
 * Defines a small colour value type with conversions from packed integers, text and vectors, used
 * mostly through constexpr helpers that return new values.
 */
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {

// An RGBA colour, components 0..1, in sRGB as authored (the renderer does no gamma conversion).
struct Color {
    // The defaults make an opaque white, which leaves another colour unchanged when multiplied.
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.r), g(v.g), b(v.b), a(v.a) {}

    // 0xRRGGBB.
    static constexpr Color Rgb(std::uint32_t rgb, float alpha = 1.f) {
        // Bits above the lowest 24 are masked away, so an alpha byte packed there has no effect.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
                static_cast<float>(rgb & 0xFF) / 255.f, alpha};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); throws std::invalid_argument otherwise.
    static Color Hex(std::string_view text);
    static Color Lerp(const Color& from, const Color& to, float t);

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    // Its colour part is black, so halfway from Clear to White is a half-transparent grey.
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    // Alpha is multiplied too: 0.5 times 0.5 gives 0.25.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Compares the floats exactly, without a tolerance.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
