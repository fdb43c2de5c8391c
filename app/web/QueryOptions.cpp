/*
 * Walks a query string pair by pair, decodes the name and value, and converts the value to the
 * type that the name calls for. The converters return an empty optional for text they cannot read;
 * ParseQuery turns that into a warning and leaves the option as it was. A name given twice keeps
 * its last valid value.
 */
#include "app/web/QueryOptions.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace app::web {
namespace {

// Returns -1 for a non-digit, which lets Decode check both characters before it combines them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Form encoding: '+' is a space, %XX a byte.
std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'. A '%' without two hex digits after it is kept as
            // it stands.
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Matching is case-sensitive: "True" is not a flag value.
std::optional<bool> Flag(const std::string& value) {
    if (value.empty() || value == "1" || value == "true" || value == "yes" || value == "on") {
        return true;
    }
    if (value == "0" || value == "false" || value == "no" || value == "off") {
        return false;
    }
    return std::nullopt;
}

// The whole text must be the number: "12x" stops early and is refused, as are an empty value, one
// out of T's range, and "-1" for an unsigned T.
template <typename T> std::optional<T> Number(const std::string& value) {
    T parsed{};
    const char* last = value.data() + value.size();
    const auto result = std::from_chars(value.data(), last, parsed);
    if (value.empty() || result.ec != std::errc{} || result.ptr != last) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace

Options ParseQuery(std::string_view query, std::vector<std::string>& warnings) {
    Options options;
    if (query.starts_with('?')) {
        query.remove_prefix(1);
    }
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The last pair has no '&'. Without this case npos + 1 would wrap to 0 and the same pair
        // would be read forever.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t eq = pair.find('=');
        // Decoding comes after splitting, so an encoded "%26" or "%3D" stays part of the text.
        const std::string name = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string{} : Decode(pair.substr(eq + 1));

        bool understood = true;
        if (name == "seed") {
            const auto seed = Number<std::uint64_t>(value);
            understood = seed.has_value();
            if (seed) {
                options.seed = *seed;
            }
        } else if (name == "levels" || name == "frames") {
            const auto count = Number<int>(value);
            // "-5" parses as an int, so the sign is checked here; 0 is accepted.
            understood = count && *count >= 0;
            if (understood) {
                (name == "levels" ? options.levels : options.frames) = *count;
            }
        } else if (name == "autoplay" || name == "fps" || name == "showcase" || name == "offline") {
            const auto on = Flag(value);
            understood = on.has_value();
            if (on) {
                (name == "autoplay" ? options.autoplay
                 : name == "fps"    ? options.fps
                 : name == "offline" ? options.offline
                                    : options.showcase) = *on;
            }
        } else {
            warnings.push_back("unknown option \"" + name + "\" ignored");
            continue;
        }
        if (!understood) {
            warnings.push_back("option " + name + ": \"" + value + "\" is not a valid value; ignored");
        }
    }
    // Checked after the loop so that levels may come before autoplay in the query.
    if (options.levels > 0 && !options.autoplay) {
        warnings.push_back("option levels needs autoplay; ignored");
        options.levels = 0;
    }
    return options;
}

} // namespace app::web
