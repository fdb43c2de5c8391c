#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Persistent preferences with typed slots. A key holds one value of one type (int, float or string);
// reading it as another type gives nullopt, and writing it with another type replaces value and type.
// A write is durable when the call returns, or, for a store that batches, when the next Commit()
// returns; the frame loop commits at the end of every frame, so the game may be killed at any moment.
// NaN cannot be stored (SetFloat throws std::invalid_argument): it would read back as nothing.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Every key present, in no particular order.
    virtual std::vector<std::string> Keys() const = 0;
    // The key's value as text whatever slot it sits in (a number's decimal text): what is left of a
    // value stored with the wrong type, to be kept rather than overwritten. Nullopt for an absent key.
    virtual std::optional<std::string> GetStoredText(std::string_view key) const = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write since the last commit durable, all of them or none. Stores that commit each
    // write on its own have nothing to do.
    virtual void Commit() {}
    // Commits and syncs to the disk, so that the writes survive a power cut as well as a kill: for what
    // a player would miss most (a completed level, a purchase) and for calm moments (pause, quit). Inside
    // a transaction it happens when the outermost one ends.
    virtual void CommitSynced() { Commit(); }
    // Why writes are not on the disk yet although their commit is due (the disk is full), while the
    // store keeps them and tries again; nullopt when everything is saved.
    virtual std::optional<std::string> UnsavedCause() const { return std::nullopt; }
    // Commits, then compacts whatever the backend keeps on the side.
    virtual void Flush() = 0;

    // Writes between BeginTransaction() and EndTransaction(true) become durable together or not at
    // all: a Commit() in between waits for the outermost end. EndTransaction(false) drops the writes
    // since its own BeginTransaction(). Pairs nest. StoreTransaction is the way to use them.
    virtual void BeginTransaction() {}
    virtual void EndTransaction(bool keep) { static_cast<void>(keep); }

    // The fallback is returned when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

protected:
    // Shared by the backends so both reject the same values.
    static void CheckStorable(std::string_view key, float value);
};

} // namespace engine
