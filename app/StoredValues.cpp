/*
 * Copies a key-value store into a plain list, writes such a list back, and hashes it. Reading tags
 * a value with the type it was found under; writing and hashing switch on that tag to pick the one
 * field that counts.
 */
#include "app/StoredValues.h"

#include "app/Digest.h"

#include <algorithm>

namespace app {

std::vector<StoredValue> ReadStoredValues(const engine::KeyValueStore& store) {
    std::vector<StoredValue> values;
    for (const std::string& key : store.Keys()) {
        StoredValue value;
        value.key = key;
        // The getters are tried in turn and the first that answers decides the kind; a key that
        // none of them answers is skipped.
        if (const auto i = store.GetInt(key)) {
            value.kind = StoredValue::Kind::Int;
            value.intValue = *i;
        } else if (const auto f = store.GetFloat(key)) {
            value.kind = StoredValue::Kind::Float;
            value.floatValue = *f;
        } else if (auto text = store.GetString(key)) {
            value.kind = StoredValue::Kind::Text;
            value.text = std::move(*text);
        } else {
            continue;
        }
        values.push_back(std::move(value));
    }
    // Sorting makes the result independent of the order of Keys(), so lists with the same contents
    // compare equal and hash alike.
    std::sort(values.begin(), values.end(), [](const StoredValue& a, const StoredValue& b) { return a.key < b.key; });
    return values;
}

void WriteStoredValues(engine::KeyValueStore& store, const std::vector<StoredValue>& values) {
    for (const StoredValue& value : values) {
        switch (value.kind) {
        case StoredValue::Kind::Int:
            store.SetInt(value.key, value.intValue);
            break;
        case StoredValue::Kind::Float:
            store.SetFloat(value.key, value.floatValue);
            break;
        case StoredValue::Kind::Text:
            store.SetString(value.key, value.text);
            break;
        }
    }
    // One commit after the loop covers the whole list; it also runs when the list is empty.
    store.Commit();
}

std::uint64_t HashStoredValues(const std::vector<StoredValue>& values) {
    Digest digest;
    digest.AddU64(values.size());
    for (const StoredValue& value : values) {
        digest.Add(value.key);
        // The kind goes in as its enum number, so reordering Kind can change the hashes.
        digest.AddI32(static_cast<int>(value.kind));
        switch (value.kind) {
        case StoredValue::Kind::Int:
            digest.AddI32(value.intValue);
            break;
        case StoredValue::Kind::Float:
            digest.AddFloat(value.floatValue);
            break;
        case StoredValue::Kind::Text:
            digest.Add(value.text);
            break;
        }
    }
    return digest.Value();
}

} // namespace app
