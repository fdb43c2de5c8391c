#pragma once

#include "publisher/services/VTBehaviour.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Vantor {

// The publisher's typed wrapper over the device store. Every key is stored as prefix + name + version,
// so a value under the bare name is never seen.
class ADataManager : public VTBehaviour {
public:
    ADataManager(std::string p, int v) : _prefix(std::move(p)), _version(v) {}

    // The key rule: prefix, then the name, then the version in decimal, with no separator.
    static std::string ComposeKey(std::string_view prefix, std::string_view key, int version);

    std::string GetKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Wipes the whole store, other owners' keys too; only when forced.
    void DeleteAll(bool forceDeletion);
    void ForceSave();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // Stored as 1 or 0; reads true only for 1.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    // JSON in the text slot. A stored text that is not JSON reads as the default.
    template <typename T> T GetObject(std::string_view key, std::string_view defaultJson) const {
        return ParseObject(key, defaultJson).template get<T>();
    }
    template <typename T> void SetObject(std::string_view key, const T& value) {
        SetString(key, nlohmann::json(value).dump());
    }

protected:
    nlohmann::json ParseObject(std::string_view key, std::string_view defaultJson) const;

    std::string _prefix;
    int _version;
};

} // namespace Vantor
