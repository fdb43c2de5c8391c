#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// 64-bit FNV-1a over bytes fed in a fixed order. Numbers go in as their little-endian bytes and floats
// as their bit patterns, so the same values give the same digest on every target.
class Digest {
public:
    void Add(const void* data, std::size_t size);
    void Add(std::string_view text);
    void AddU64(std::uint64_t value);
    void AddI32(std::int32_t value);
    void AddFloat(float value);
    void AddDouble(double value);
    std::uint64_t Value() const { return _value; }

    // Sixteen lower-case hex digits; Parse gives false on anything else.
    static std::string Hex(std::uint64_t value);
    static bool Parse(std::string_view hex, std::uint64_t& value);

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

} // namespace app
