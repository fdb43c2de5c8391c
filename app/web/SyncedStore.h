#pragma once

#include "platform/store/KeyValueStore.h"

#include <memory>

namespace app::web {

// The browser's store: SQLite on an in-memory file system that is copied to IndexedDB in the
// background. It notes every write so the page syncs after each frame that wrote, not every frame.
class SyncedStore final : public engine::KeyValueStore {
public:
    explicit SyncedStore(std::unique_ptr<engine::KeyValueStore> inner) : _inner(std::move(inner)) {}

    // Whether anything was written since the last call.
    bool TakeWritten() {
        const bool written = _written;
        _written = false;
        return written;
    }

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
    using engine::KeyValueStore::GetFloat;
    using engine::KeyValueStore::GetInt;
    using engine::KeyValueStore::GetString;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;
    void BeginTransaction() override { _inner->BeginTransaction(); }
    void EndTransaction(bool keep) override {
        _inner->EndTransaction(keep);
        _written = true;
    }

private:
    std::unique_ptr<engine::KeyValueStore> _inner;
    bool _written = false;
};

} // namespace app::web
