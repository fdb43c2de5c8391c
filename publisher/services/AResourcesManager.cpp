/*
 * Backs the typed loaders in the header with the parts that need no template: readable type names,
 * filtered logging and JSON file access. LoadJson calls LoadJsonDocument first, then converts the
 * result, and hands a failed conversion to ThrowUnreadable. A missing file is an empty optional,
 * while a file of the wrong shape is an exception.
 */
#include "publisher/services/AResourcesManager.h"

#include "platform/resources/Resources.h"
#include "publisher/services/VTManager.h"

#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <memory>

namespace Vantor {

void AResourcesManager::Update() {
    if (_needUnload) {
        // Assets here are shared handles: whatever no owner holds is already released.
        _needUnload = false;
    }
}

std::string AResourcesManager::ShortTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used. "Vantor::AdJson" comes out as "AdJson".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name = name.substr(colons + 2);
    }
    return name;
}

void AResourcesManager::LogLine(std::string_view message) {
    const VTManager* hub = VTManager::instance.Get();
    if (hub && hub->vtConfig().HasLog(VTConfig::LogResources)) {
        engine::Log::Info("{}{}", LogPrefix, message);
    }
}

void AResourcesManager::LogLoaded(std::string_view path, std::size_t count, std::string_view typeName) {
    LogLine(fmt::format("[{}] : {} {} load !", path, count, typeName));
}

std::optional<nlohmann::json> AResourcesManager::LoadJsonDocument(std::string_view file) {
    const std::filesystem::path relative(std::string(file) + ".json");
    // Checked before loading so that an absent file gives nullopt and a log line, leaving the
    // loader to deal with files that exist.
    if (!std::filesystem::is_regular_file(engine::Resources::Root() / relative)) {
        LogLine(fmt::format("[JSON]: {} not found !", file));
        return std::nullopt;
    }
    return engine::Resources::LoadJson(file);
}

void AResourcesManager::ThrowUnreadable(std::string_view file, const std::exception& error) {
    throw engine::DataError(
        fmt::format("{}: {}", engine::Resources::DisplayName(std::string(file) + ".json"), error.what()));
}

} // namespace Vantor
