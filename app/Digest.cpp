/*
 * Folds bytes into a running 64-bit value and turns such values into text and back; each typed Add
 * ends in the raw byte loop, so the order of calls matters.
 */
#include "app/Digest.h"

#include "platform/compat/BitCast.h"

#include <cstdio>

namespace app {

void Digest::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        _value ^= bytes[i];
        _value *= 0x100000001b3ull;
    }
}

// The length goes in first, so adding "ab" then "c" differs from adding "a" then "bc".
void Digest::Add(std::string_view text) {
    AddU64(text.size());
    Add(text.data(), text.size());
}

void Digest::AddU64(std::uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    Add(bytes, sizeof bytes);
}

// Going through the unsigned type stops sign extension: -1 goes in as 0xffffffff with four zero
// bytes above it.
void Digest::AddI32(std::int32_t value) { AddU64(static_cast<std::uint32_t>(value)); }
void Digest::AddFloat(float value) { AddU64(engine::compat::bit_cast<std::uint32_t>(value)); }
void Digest::AddDouble(double value) { AddU64(engine::compat::bit_cast<std::uint64_t>(value)); }

std::string Digest::Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Sixteen digits of four bits fill the 64 bits exactly. On a refusal value keeps what it had.
bool Digest::Parse(std::string_view hex, std::uint64_t& value) {
    if (hex.size() != 16) {
        return false;
    }
    std::uint64_t parsed = 0;
    for (const char c : hex) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        parsed = parsed << 4 | static_cast<std::uint64_t>(digit);
    }
    value = parsed;
    return true;
}

} // namespace app
