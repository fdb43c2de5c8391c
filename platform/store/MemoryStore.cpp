/*
 * Keeps each value in a variant whose active member is the key's type, so the typed getters and
 * setters are thin wrappers over one lookup and one insert-or-replace. Writes show at once, even
 * inside an open transaction. A transaction begins by copying the whole map onto a stack, and its
 * end restores or discards that copy.
 */
#include "platform/store/MemoryStore.h"

#include <fmt/format.h>

namespace engine {

template <typename T> std::optional<T> MemoryStore::Get(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    // The type must match exactly: a stored int 3 read as a float is absent, not 3.0.
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

void MemoryStore::Set(std::string_view key, Value value) {
    // The map's transparent comparator searches by string_view, so a key string is built only for
    // a new key.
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

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    return keys;
}

std::optional<std::string> MemoryStore::GetStoredText(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& value) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                return fmt::format("{}", value);
            }
        },
        found->second);
}

void MemoryStore::BeginTransaction() {
    _beforeTransactions.push_back(_values);
}

void MemoryStore::EndTransaction(bool keep) {
    // An end without a begin is ignored; back() on an empty vector would be undefined.
    if (_beforeTransactions.empty()) {
        return;
    }
    // With a=1, begin, a=2, begin, a=3, dropping the inner one restores 2. Keeping it leaves 3,
    // yet dropping the outer one still restores 1.
    if (!keep) {
        _values = std::move(_beforeTransactions.back());
    }
    _beforeTransactions.pop_back();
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
