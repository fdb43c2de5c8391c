#include "platform/store/MemoryStore.h"

namespace engine {

template <typename T> std::optional<T> MemoryStore::Get(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

void MemoryStore::Set(std::string_view key, Value value) {
    auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

bool MemoryStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<int> MemoryStore::GetInt(std::string_view key) const {
    return Get<int>(key);
}
std::optional<float> MemoryStore::GetFloat(std::string_view key) const {
    return Get<float>(key);
}
std::optional<std::string> MemoryStore::GetString(std::string_view key) const {
    return Get<std::string>(key);
}

void MemoryStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    CheckStorable(key, value);
    Set(key, value);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void MemoryStore::DeleteKey(std::string_view key) {
    if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
}

void MemoryStore::DeleteAll() {
    _values.clear();
}

} // namespace engine
