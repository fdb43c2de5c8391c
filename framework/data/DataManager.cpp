/*
 * Turns stored rows into values by way of text. ReadText() yields the text whatever type the row
 * has, and ToInt(), ToBool() and ToFloat() parse it. A text that fails goes to SetAside(), which
 * copies it under a backup key and deletes the original, so that the next read finds the key
 * absent.
 */
#include "framework/data/DataManager.h"

#include "platform/compat/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Keystone::Scripts::Data::Management {
namespace {

// The whole text must be consumed: "12" parses as an int, while "12a" stops early and gives
// nothing.
template <typename T> std::optional<T> Parse(const std::string& text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto result = engine::compat::from_chars(text.data(), last, value);
    if (result.ec != std::errc{} || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower needs a value that an unsigned char can hold; passing a negative char would
        // be undefined behaviour.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<std::string> DataManager::ReadText(std::string_view key) {
    const engine::KeyValueStore& store = engine::DeviceStore::Get();
    // Text comes first because it is the form Save() writes; the numeric getters serve rows stored
    // natively, and salvage is the last resort.
    if (auto text = store.GetString(key)) {
        return text;
    }
    if (auto number = store.GetInt(key)) {
        return std::to_string(*number);
    }
    if (auto number = store.GetFloat(key)) {
        return Currency::MoneyText::DefaultText(*number);
    }
    return SalvageWrongType(key);
}

std::optional<std::string> DataManager::SalvageWrongType(std::string_view key) {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    const std::optional<std::string> text = store.GetStoredText(key);
    if (!text) {
        return std::nullopt;
    }
    // Read as what it says, but keep a copy first; the row is written back as text, as it should be.
    const std::string backupKey = KeepCopy(key, *text);
    // Once rewritten as text, the row is found by the first lookup in ReadText(), so repeated
    // reads make no further copies.
    store.SetString(key, *text);
    engine::Log::Error(
        "Stored \"{}\" sits in a row of the wrong type; its text is kept under \"{}\" and read "
        "as it is",
        key, backupKey);
    return text;
}

std::string DataManager::KeepCopy(std::string_view key, std::string_view text) {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    // An earlier corruption of the same key keeps its copy.
    const std::string base = std::string(key) + std::string(CorruptSuffix);
    std::string backupKey = base;
    for (int n = 2; store.HasKey(backupKey); ++n) {
        backupKey = fmt::format("{}.{}", base, n);
    }
    store.SetString(backupKey, text);
    return backupKey;
}

void DataManager::WriteText(std::string_view key, std::string_view text) {
    engine::DeviceStore::Get().SetString(key, text);
}

void DataManager::SetAside(std::string_view key, std::string_view problem) {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    const std::optional<std::string> text = ReadText(key);
    // An absent key has nothing to keep, so it is neither copied nor logged.
    if (!text) {
        return;
    }
    // Copy first, delete second: a stop between the two leaves the text in both places rather than
    // in none.
    const std::string backupKey = KeepCopy(key, *text);
    store.DeleteKey(key);
    engine::Log::Error("Stored \"{}\" {}; its text is kept under \"{}\"", key, problem, backupKey);
}

bool DataManager::RefuseNonFinite(std::string_view key, bool finite) {
    if (!finite) {
        engine::Log::Error("Not saving \"{}\": the value is not a finite number; the stored value stays", key);
    }
    return !finite;
}

int DataManager::ToInt(std::string_view key, const std::string& text) {
    if (const auto value = Parse<int>(text)) {
        return *value;
    }
    SetAside(key, "is not an integer");
    return 0;
}

bool DataManager::ToBool(std::string_view key, const std::string& text) {
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    // Reached by texts such as "1" or "yes": they read as false, as an absent key does, but are
    // set aside first.
    if (!EqualsIgnoreCase(text, "false")) {
        SetAside(key, "is not a boolean");
    }
    return false;
}

float DataManager::ToFloat(std::string_view key, const std::string& text) {
    // The finite check follows the parse because a parser can accept "inf" or "nan" as a complete
    // float.
    if (const auto value = Parse<float>(text); value && std::isfinite(*value)) {
        return *value;
    }
    SetAside(key, "is not a finite number");
    return 0.f;
}

} // namespace Keystone::Scripts::Data::Management
