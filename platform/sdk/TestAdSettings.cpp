/*
 * Turns named text values into settings by way of one table, in which each name has a setter that
 * checks its own range or wording. ApplyOptions cuts a list into pairs and ApplyJson turns members
 * into text; both end in Set, so the same names and limits hold for either source. Whatever does
 * not fit throws TestAdSettingsError. Values are written one at a time, so those set before the
 * bad one stay set.
 */
#include "platform/sdk/TestAdSettings.h"

#include "platform/compat/FloatChars.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Strips spaces and tabs only; a text of nothing else gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

double Number(std::string_view name, std::string_view text, double min, double max) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = compat::from_chars(text.data(), end, value);
    // The whole text has to be the number, so "0.5s" is refused for its rest. The finite check is
    // needed beside the range: NaN compares false with both limits and would slip past them.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < min || value > max) {
        const std::string range = std::isinf(max) ? fmt::format("a number of at least {}", min)
                                                  : fmt::format("a number from {} to {}", min, max);
        throw TestAdSettingsError(fmt::format("{}: expected {}, got \"{}\"", name, range, text));
    }
    return value;
}

// The setter is handed the name it was found under, so that its error can quote it.
struct Entry {
    std::string_view name;
    std::function<void(TestAdSettings&, std::string_view name, std::string_view value)> set;
};

// The returned setter captures a pointer to the member, not an object, so the one static table
// serves every TestAdSettings.
auto Chance(float TestAdSettings::*field) {
    return [field](TestAdSettings& s, std::string_view n, std::string_view v) {
        s.*field = static_cast<float>(Number(n, v, 0.0, 1.0));
    };
}
auto Seconds(float TestAdSettings::*field, double max) {
    return [field, max](TestAdSettings& s, std::string_view n, std::string_view v) {
        s.*field = static_cast<float>(Number(n, v, 0.0, max));
    };
}
auto Revenue(double TestAdSettings::*field) {
    return [field](TestAdSettings& s, std::string_view n, std::string_view v) { s.*field = Number(n, v, 0.0, 1000.0); };
}

// Built at the first call; its order is the order in which Names lists them. The array size must
// follow the number of entries: too small does not compile, too large leaves an entry with an
// empty name and no setter to call.
const std::array<Entry, 17>& Entries() {
    static const std::array<Entry, 17> entries{{
        {"fill", Chance(&TestAdSettings::fill)},
        {"fail-load", Chance(&TestAdSettings::failLoad)},
        {"fail-display", Chance(&TestAdSettings::failDisplay)},
        {"fail-bid", Chance(&TestAdSettings::failBid)},
        {"latency", Seconds(&TestAdSettings::latency, 600.0)},
        {"init-latency", Seconds(&TestAdSettings::initLatency, 600.0)},
        {"interstitial-duration", Seconds(&TestAdSettings::interstitialDuration, 600.0)},
        {"rewarded-duration", Seconds(&TestAdSettings::rewardedDuration, 600.0)},
        {"skip-after", Seconds(&TestAdSettings::skipAfter, 600.0)},
        {"banner-refresh", Seconds(&TestAdSettings::bannerRefresh, 3600.0)},
        {"revenue",
         [](TestAdSettings& s, std::string_view n, std::string_view v) {
             // Overwrites all three formats, so order matters in a list:
             // "revenue=0.01,revenue-banner=0.001" keeps 0.001 for banners, while the reverse
             // order ends with 0.01 for them too.
             s.revenueInterstitial = s.revenueRewarded = s.revenueBanner = Number(n, v, 0.0, 1000.0);
         }},
        {"revenue-interstitial", Revenue(&TestAdSettings::revenueInterstitial)},
        {"revenue-rewarded", Revenue(&TestAdSettings::revenueRewarded)},
        {"revenue-banner", Revenue(&TestAdSettings::revenueBanner)},
        {"country",
         [](TestAdSettings& s, std::string_view n, std::string_view v) {
             // The cast is required because isupper is undefined for negative char values, which
             // bytes outside ASCII can have.
             const bool ok = v.size() == 2 && std::isupper(static_cast<unsigned char>(v[0])) &&
                             std::isupper(static_cast<unsigned char>(v[1]));
             if (!ok) {
                 throw TestAdSettingsError(fmt::format("{}: expected a two-letter upper-case code, got \"{}\"", n, v));
             }
             s.country = std::string(v);
         }},
        {"consent",
         [](TestAdSettings& s, std::string_view n, std::string_view v) {
             if (v == "applies") {
                 s.consent = ConsentDialogState::Applies;
             } else if (v == "does-not-apply") {
                 s.consent = ConsentDialogState::DoesNotApply;
             } else if (v == "unknown") {
                 s.consent = ConsentDialogState::Unknown;
             } else {
                 throw TestAdSettingsError(
                     fmt::format("{}: expected applies, does-not-apply or unknown, got \"{}\"", n, v));
             }
         }},
        {"network",
         [](TestAdSettings& s, std::string_view n, std::string_view v) {
             if (v.empty()) {
                 throw TestAdSettingsError(fmt::format("{}: expected a network name", n));
             }
             s.network = std::string(v);
         }},
    }};
    return entries;
}

} // namespace

// Names match exactly, case included. An unknown one throws with the list of known names, so a
// misspelt setting is reported instead of ignored.
void TestAdSettings::Set(std::string_view name, std::string_view value) {
    for (const Entry& entry : Entries()) {
        if (entry.name == name) {
            entry.set(*this, name, value);
            return;
        }
    }
    throw TestAdSettingsError(fmt::format("unknown setting \"{}\" (known: {})", name, Names()));
}

void TestAdSettings::ApplyOptions(std::string_view list) {
    if (Trim(list).empty()) {
        throw TestAdSettingsError(fmt::format("expected name=value pairs separated by commas (names: {})", Names()));
    }
    std::size_t start = 0;
    // The end position itself still counts as a start, so a trailing comma yields an empty last
    // pair, which throws for want of an equals sign. In "fill=0.8,latency=1" the comma is at 8 and
    // the second pair starts at 9; finding no further comma gives 18, the length, and the next
    // start of 19 ends the loop.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string pair = Trim(list.substr(start, comma - start));
        // Only the first equals sign separates, so "network=a=b" sets the value "a=b".
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            throw TestAdSettingsError(fmt::format("expected name=value, got \"{}\"", pair));
        }
        Set(Trim(std::string_view(pair).substr(0, equals)), Trim(std::string_view(pair).substr(equals + 1)));
        start = comma + 1;
    }
}

void TestAdSettings::ApplyJson(const nlohmann::json& object, std::string_view where) {
    // Null means that nothing is configured: every setting keeps its value.
    if (object.is_null()) {
        return;
    }
    if (!object.is_object()) {
        throw TestAdSettingsError(fmt::format("{}: expected an object of settings", where));
    }
    // The library's default object keeps its keys sorted, so "revenue" is applied before
    // "revenue-banner" and the more specific value wins, whatever the order in the source.
    for (const auto& [name, value] : object.items()) {
        const std::string field = fmt::format("{}.{}", where, name);
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number()) {
            // Written back as text so that a number passes the same parser and range check as one
            // from the command line.
            text = value.dump();
        } else {
            throw TestAdSettingsError(fmt::format("{}: expected a number or a text", field));
        }
        try {
            Set(name, text);
        } catch (const TestAdSettingsError& e) {
            // Set knows only the setting's name; the source is put in front of its message here.
            throw TestAdSettingsError(fmt::format("{}: {}", where, e.what()));
        }
    }
}

std::string TestAdSettings::Names() {
    std::string names;
    for (const Entry& entry : Entries()) {
        names += names.empty() ? "" : ", ";
        names += entry.name;
    }
    return names;
}

} // namespace engine
