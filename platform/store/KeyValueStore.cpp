/*
 * Turns the optional result of a store's own typed getters into a plain value, so the stores share
 * one fallback rule and one NaN check.
 */
#include "platform/store/KeyValueStore.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    return GetInt(key).value_or(fallback);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    return GetFloat(key).value_or(fallback);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value = GetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

void KeyValueStore::CheckStorable(std::string_view key, float value) {
    // Infinities pass. The throw leaves the store unchanged as long as the setter checks before it
    // writes.
    if (std::isnan(value)) {
        throw std::invalid_argument(fmt::format("SetFloat('{}'): NaN cannot be stored", key));
    }
}

} // namespace engine
