#pragma once

#include "platform/store/KeyValueStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// One value of a key-value store, with the slot it sits in.
struct StoredValue {
    enum class Kind { Int, Float, Text };
    std::string key;
    Kind kind = Kind::Text;
    int intValue = 0;
    float floatValue = 0.f;
    std::string text;

    bool operator==(const StoredValue&) const = default;
};

// Every value of the store, sorted by key: what a run starts from.
std::vector<StoredValue> ReadStoredValues(const engine::KeyValueStore& store);
// Writes the values into the store (which should be empty) and commits them.
void WriteStoredValues(engine::KeyValueStore& store, const std::vector<StoredValue>& values);
std::uint64_t HashStoredValues(const std::vector<StoredValue>& values);

} // namespace app
