#pragma once

#include "platform/store/KeyValueStore.h"

#include <memory>

namespace engine {

// Passes every call to the store inside it: the base of stores that watch another one's writes (the
// browser's store that syncs to IndexedDB, tests that stop at each write).
class ForwardingStore : public KeyValueStore {
public:
    explicit ForwardingStore(std::unique_ptr<KeyValueStore> inner) : _inner(std::move(inner)) {}

    using KeyValueStore::GetFloat;
    using KeyValueStore::GetInt;
    using KeyValueStore::GetString;

    bool HasKey(std::string_view key) const override { return _inner->HasKey(key); }
    std::optional<int> GetInt(std::string_view key) const override { return _inner->GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return _inner->GetFloat(key); }
    std::optional<std::string> GetString(std::string_view key) const override {
        return _inner->GetString(key);
    }
    std::vector<std::string> Keys() const override { return _inner->Keys(); }
    std::optional<std::string> GetStoredText(std::string_view key) const override {
        return _inner->GetStoredText(key);
    }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Commit() override { _inner->Commit(); }
    void CommitSynced() override { _inner->CommitSynced(); }
    std::optional<std::string> UnsavedCause() const override { return _inner->UnsavedCause(); }
    void Flush() override { _inner->Flush(); }
    void BeginTransaction() override { _inner->BeginTransaction(); }
    void EndTransaction(bool keep) override { _inner->EndTransaction(keep); }

protected:
    // After each set or delete that returned; one that throws changed nothing and is not reported.
    virtual void Written() {}

private:
    std::unique_ptr<KeyValueStore> _inner;
};

} // namespace engine
