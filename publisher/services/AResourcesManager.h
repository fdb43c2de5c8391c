#pragma once

#include "platform/core/Log.h"
#include "platform/resources/AssetRegistry.h"
#include "publisher/services/BaseManager.h"

#include <exception>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// Base of the publisher's resource loaders: typed loads from the app's resource store. Its log lines
// are written only with the resource-loading log category on.
class AResourcesManager : public BaseManager {
public:
    static constexpr std::string_view LogPrefix = "[GameUtils - Ressource Loader] ";

    template <typename T> static std::shared_ptr<const T> Load(std::string_view path) {
        return engine::AssetRegistry<T>::Find(path);
    }

    // path + startIndex, path + (startIndex + 1), ... up to the first number that is missing.
    template <typename T>
    static std::vector<std::shared_ptr<const T>> LoadIterator(std::string_view path, int startIndex) {
        std::vector<std::shared_ptr<const T>> loaded;
        for (int i = startIndex;; ++i) {
            std::shared_ptr<const T> asset = Load<T>(std::string(path) + std::to_string(i));
            if (!asset) {
                break;
            }
            loaded.push_back(std::move(asset));
        }
        LogLoaded(path, loaded.size(), TypeName<T>());
        return loaded;
    }

    // Every asset under the folder, by its own name; a later one of the same name wins.
    template <typename T>
    static std::map<std::string, std::shared_ptr<const T>> LoadDictionary(std::string_view path) {
        std::map<std::string, std::shared_ptr<const T>> loaded;
        for (auto& [fullPath, asset] : engine::AssetRegistry<T>::InFolder(path)) {
            const auto slash = fullPath.find_last_of('/');
            loaded[fullPath.substr(slash == std::string::npos ? 0 : slash + 1)] = asset;
        }
        LogLoaded(path, loaded.size(), TypeName<T>());
        return loaded;
    }

    template <typename T> static std::optional<T> LoadJson(std::string_view file) {
        const std::optional<nlohmann::json> document = LoadJsonDocument(file);
        if (!document) {
            return std::nullopt;
        }
        try {
            return document->get<T>();
        } catch (const nlohmann::json::exception& e) {
            ThrowUnreadable(file, e);
        }
    }

    void UnloadUnusedAssets() { _needUnload = true; }
    template <typename T> static void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) {}

    void Update() override;

protected:
    template <typename T> static std::string TypeName() { return ShortTypeName(typeid(T).name()); }
    static std::string ShortTypeName(const char* mangled);
    static void LogLoaded(std::string_view path, std::size_t count, std::string_view typeName);
    static void LogLine(std::string_view message);
    static std::optional<nlohmann::json> LoadJsonDocument(std::string_view file);
    // A document of the wrong shape, as a DataError naming the file.
    [[noreturn]] static void ThrowUnreadable(std::string_view file, const std::exception& error);

    bool _needUnload = false;
};

} // namespace Vantor
