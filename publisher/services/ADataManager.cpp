/*
 * Turns typed reads and writes into calls on the one device store, passing each key through GetKey
 * first. Bools travel through the int calls and JSON through the string calls, so they follow the
 * same key rule. DeleteAll and ForceSave use no key and act on the store as a whole.
 */
#include "publisher/services/ADataManager.h"

#include "platform/store/DeviceStore.h"

namespace Vantor {
namespace {

engine::KeyValueStore& Store() { return engine::DeviceStore::Get(); }

} // namespace

std::string ADataManager::ComposeKey(std::string_view prefix, std::string_view key, int version) {
    // Prefix "p_", name "gold" and version 2 give "p_gold2"; with version 3 the key is "p_gold3",
    // so values saved under version 2 are no longer found.
    return std::string(prefix) + std::string(key) + std::to_string(version);
}

std::string ADataManager::GetKey(std::string_view key) const { return ComposeKey(_prefix, key, _version); }

bool ADataManager::HasKey(std::string_view key) const { return Store().HasKey(GetKey(key)); }

void ADataManager::DeleteKey(std::string_view key) { Store().DeleteKey(GetKey(key)); }

void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) {
        Store().DeleteAll();
    }
}

void ADataManager::ForceSave() { Store().Flush(); }

int ADataManager::GetInt(std::string_view key, int defaultValue) const {
    return Store().GetInt(GetKey(key), defaultValue);
}

void ADataManager::SetInt(std::string_view key, int value) { Store().SetInt(GetKey(key), value); }

bool ADataManager::GetBool(std::string_view key, bool defaultValue) const {
    // The default goes in as 1 or 0, so the comparison gives it back unchanged; a stored 2 reads
    // as false.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float ADataManager::GetFloat(std::string_view key, float defaultValue) const {
    return Store().GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(std::string_view key, float value) { Store().SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(std::string_view key, std::string_view defaultValue) const {
    return Store().GetString(GetKey(key), defaultValue);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
    Store().SetString(GetKey(key), value);
}

nlohmann::json ADataManager::ParseObject(std::string_view key, std::string_view defaultJson) const {
    const std::string text = GetString(key, defaultJson);
    // The false turns off exceptions: malformed text yields a discarded value instead. Valid JSON
    // of an unexpected shape, such as a bare 5, is returned as it is, not replaced by the default.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return nlohmann::json::parse(defaultJson, nullptr, false);
    }
    return value;
}

} // namespace Vantor
