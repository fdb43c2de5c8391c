/*
 * Turns runtime type information into a readable class name in two steps: the C++ ABI demangler
 * expands the mangled name, then one left-to-right scan drops the qualifiers, inside template
 * arguments too.
 */
#include "framework/tools/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Keystone::Scripts::Tools {
namespace {

bool IsIdentifierChar(char c) {
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Drops every "qualifier::" (also "(anonymous namespace)::") in front of a name.
std::string WithoutNamespaces(std::string_view name) {
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        if (name.substr(i, anonymous.size()) == anonymous) {
            i += anonymous.size();
            continue;
        }
        if (IsIdentifierChar(name[i])) {
            std::size_t end = i;
            while (end < name.size() && IsIdentifierChar(name[end])) {
                ++end;
            }
            // An identifier followed by "::" is a qualifier and is skipped with its colons, so
            // a::Box<b::Item> becomes Box<Item>. An enclosing class is dropped the same way as a
            // namespace.
            if (name.substr(end, 2) == "::") {
                i = end + 2;
            } else {
                out.append(name.substr(i, end - i));
                i = end;
            }
            continue;
        }
        out.push_back(name[i++]);
    }
    return out;
}

} // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer that the caller owns, so std::free is the deleter. If
    // demangling fails, the raw name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return WithoutNamespaces(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace Keystone::Scripts::Tools
