#pragma once

#include "framework/currency/MoneyText.h"
#include "framework/data/JsonHelper.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Keystone::Scripts::Data::Management {

// Single values and record collections in the device store, every one of them kept as text: integers
// in decimal, booleans as "True"/"False", floats in their default decimal text, collections as JSON.
//
// A stored text that cannot be read as what is asked for never stops the game: the error is logged, the
// text is moved to the key followed by ".corrupt" (".corrupt.2", ".corrupt.3" … when that copy exists
// already), and the caller gets what an absent key gives. A float that is not finite, or a value below
// the minimum the caller asks for, counts as unreadable the same way. A value in a row of the wrong
// type (a money record in an integer row) is read by its text, a copy of which is kept the same way. No value
// that is not finite is ever written: such a save is logged and the stored value kept.
class DataManager {
public:
    static constexpr std::string_view CorruptSuffix = ".corrupt";

    // T is int, bool, std::string or float; any other T fails with "Convert Type Exception" when the key
    // is present. An absent key gives T's default without a type check.
    template <typename T> static T Get(std::string_view key) {
        const std::optional<std::string> text = ReadText(key);
        if (!text) {
            return T{};
        }
        if constexpr (std::is_same_v<T, int>) {
            return ToInt(key, *text);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ToBool(key, *text);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return *text;
        } else if constexpr (std::is_same_v<T, float>) {
            return ToFloat(key, *text);
        } else {
            throw std::invalid_argument("Convert Type Exception");
        }
    }

    // Get<T> for numbers that have a lower bound (indices, counters, money).
    template <typename T> static T GetAtLeast(std::string_view key, T minimum) {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);
        const T value = Get<T>(key);
        if (value < minimum) {
            SetAside(key, fmt::format("is below its least value {}", minimum));
            return T{};
        }
        return value;
    }

    template <typename T> static void Save(std::string_view key, const T& data) {
        if constexpr (std::is_same_v<T, bool>) {
            WriteText(key, data ? "True" : "False");
        } else if constexpr (std::is_same_v<T, float>) {
            if (RefuseNonFinite(key, std::isfinite(data))) {
                return;
            }
            WriteText(key, Currency::MoneyText::DefaultText(data));
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            WriteText(key, std::string_view(data));
        } else {
            WriteText(key, fmt::format("{}", data));
        }
    }

    // The collection stored under key, or nothing when the key is absent, its text empty or unreadable.
    template <typename T> static std::optional<T> GetWithJson(std::string_view key) {
        const std::optional<std::string> text = ReadText(key);
        if (!text) {
            return std::nullopt;
        }
        try {
            return JsonHelper::ToJsonObject<T>(*text);
        } catch (const JsonHelper::ReadError& e) {
            SetAside(key, fmt::format("is not readable JSON ({})", e.what()));
            return std::nullopt;
        }
    }

    template <typename T> static void SaveWithJson(std::string_view key, const T& data) {
        const nlohmann::json json(data);
        if (RefuseNonFinite(key, JsonHelper::AllNumbersFinite(json))) {
            return;
        }
        WriteText(key, json.dump());
    }

    // Logs the problem as an error and moves the key's text to key + ".corrupt".
    static void SetAside(std::string_view key, std::string_view problem);

private:
    // A value stored natively as a number (by other code) reads as its text.
    static std::optional<std::string> ReadText(std::string_view key);
    // A row whose type does not match its value (edited by hand or by other code) reads as its text;
    // the text is also kept under the backup key.
    static std::optional<std::string> SalvageWrongType(std::string_view key);
    // Copies text to key + ".corrupt" (or the next free ".corrupt.N") and returns that key.
    static std::string KeepCopy(std::string_view key, std::string_view text);
    static void WriteText(std::string_view key, std::string_view text);
    // Logs and gives true when a value about to be saved is not finite.
    static bool RefuseNonFinite(std::string_view key, bool finite);
    static int ToInt(std::string_view key, const std::string& text);
    static bool ToBool(std::string_view key, const std::string& text);
    static float ToFloat(std::string_view key, const std::string& text);
};

} // namespace Keystone::Scripts::Data::Management
