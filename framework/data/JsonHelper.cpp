/*
 * Reads typed members out of JSON records and prepares floats for writing. The ReadField()
 * overloads share one pattern: Member() finds the value, a missing one ends the call, a wrong type
 * goes to WrongType(), and out is assigned only after the checks, so a throw leaves it as it was.
 * On the writing side, AllNumbersFinite() catches the non-finite numbers that FloatValue() lets
 * through.
 */
#include "framework/data/JsonHelper.h"

#include "framework/currency/MoneyText.h"
#include "platform/compat/FloatChars.h"

#include <cmath>
#include <limits>

namespace Keystone::Scripts::Data::Management {
namespace {

// The result points into object and must not outlive it. A member holding JSON null counts as
// present, so the readers reject it as a wrong type.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) {
        throw JsonHelper::ReadError("a record is not a JSON object");
    }
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void WrongType(const char* name, const char* expected) {
    throw JsonHelper::ReadError(std::string("member \"") + name + "\" is not " + expected);
}

} // namespace

void JsonHelper::ReadField(const nlohmann::json& object, const char* name, int& out) {
    const nlohmann::json* value = Member(object, name);
    if (!value) {
        return;
    }
    // The library counts unsigned numbers as integers too, so they are tested first; read as
    // int64, a huge one could come out negative. 2147483648 fails the bound here and falls through
    // to WrongType(), as does 3.0, which is a float in JSON.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(n);
            return;
        }
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(n);
            return;
        }
    }
    WrongType(name, "a 32-bit integer");
}

void JsonHelper::ReadField(const nlohmann::json& object, const char* name, bool& out) {
    if (const nlohmann::json* value = Member(object, name)) {
        if (!value->is_boolean()) {
            WrongType(name, "a boolean");
        }
        out = value->get<bool>();
    }
}

void JsonHelper::ReadField(const nlohmann::json& object, const char* name, float& out) {
    if (const nlohmann::json* value = Member(object, name)) {
        if (!value->is_number()) {
            WrongType(name, "a number");
        }
        const double number = value->get<double>();
        // Checked as a double, since narrowing 1e39 to float would be undefined. The negated form
        // also turns away NaN, for which <= is false.
        if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            WrongType(name, "a finite 32-bit float");
        }
        out = static_cast<float>(number);
    }
}

void JsonHelper::ReadField(const nlohmann::json& object, const char* name, std::string& out) {
    if (const nlohmann::json* value = Member(object, name)) {
        if (!value->is_string()) {
            WrongType(name, "a text");
        }
        out = value->get<std::string>();
    }
}

bool JsonHelper::AllNumbersFinite(const nlohmann::json& value) {
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        // Iterating an object visits its member values, so nested records are covered; an empty
        // container passes.
        for (const nlohmann::json& item : value) {
            if (!AllNumbersFinite(item)) {
                return false;
            }
        }
    }
    return true;
}

nlohmann::json JsonHelper::FloatValue(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value); // JSON has no such number; the library writes null
    }
    // Widening 0.1f directly gives 0.10000000149011612; parsing its short text gives the double
    // 0.1 instead.
    const std::string text = Currency::MoneyText::DefaultText(value);
    double shortest = 0.0;
    const auto result = engine::compat::from_chars(text.data(), text.data() + text.size(), shortest);
    // The double nearest the short text almost always narrows back to the same float; keep the exact
    // value where it would not.
    if (result.ec != std::errc{} || static_cast<float>(shortest) != value) {
        return static_cast<double>(value);
    }
    return shortest;
}

} // namespace Keystone::Scripts::Data::Management
