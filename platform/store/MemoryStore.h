#pragma once

#include "platform/store/KeyValueStore.h"

#include <map>
#include <variant>
#include <vector>

namespace engine {

// Keeps the values in memory only; the store that tests and tools use in place of the device file.
class MemoryStore final : public KeyValueStore {
public:
    using KeyValueStore::GetFloat;
    using KeyValueStore::GetInt;
    using KeyValueStore::GetString;

    bool HasKey(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::vector<std::string> Keys() const override;
    std::optional<std::string> GetStoredText(std::string_view key) const override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}

    void BeginTransaction() override;
    void EndTransaction(bool keep) override;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    template <typename T> std::optional<T> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);

    Values _values;
    // What the values were as each open transaction began, to put back if it is dropped.
    std::vector<Values> _beforeTransactions;
};

} // namespace engine
