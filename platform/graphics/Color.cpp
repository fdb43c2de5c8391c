/*
 * Parses hexadecimal colour text and blends colours linearly.
 */
#include "platform/graphics/Color.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace engine {

Color Color::Hex(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The end check catches trailing characters that from_chars leaves unread, as in "12345G".
    if ((text.size() != 6 && text.size() != 8) || ec != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a colour: \"" + std::string(text) +
                                    "\" (expected #RRGGBB or #RRGGBBAA)");
    }
    if (text.size() == 6) {
        return Rgb(value);
    }
    // For "#FF000080" the shift leaves 0xFF0000, and the low byte 0x80 gives an alpha of 128/255,
    // about 0.5.
    Color c = Rgb(value >> 8);
    c.a = static_cast<float>(value & 0xFF) / 255.f;
    return c;
}

// t is not clamped, so values outside 0..1 extrapolate.
Color Color::Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace engine
