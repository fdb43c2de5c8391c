#pragma once

// std::to_chars and std::from_chars, floating-point overloads included. The browser build's standard
// library (libc++ 13) has only the integer ones; there floats are parsed by fast_float and printed by
// the C library, each shortest form checked to read back as the same value.
#include <charconv>
#include <version>

namespace engine::compat {

using std::from_chars;
using std::to_chars;

#if !defined(__cpp_lib_to_chars)
std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format = std::chars_format::general);
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);

// Shortest text that reads back as the same value.
std::to_chars_result to_chars(char* first, char* last, float value);
std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format);
// Exactly precision digits (after the point for fixed and scientific, significant for general); hex
// is not offered here.
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);
#endif

} // namespace engine::compat
