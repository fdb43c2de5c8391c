/*
 * Written() runs after the inner store has returned, and is told neither the key nor whether the
 * value really changed.
 */
#include "platform/store/ForwardingStore.h"

namespace engine {

void ForwardingStore::SetInt(std::string_view key, int value) {
    _inner->SetInt(key, value);
    Written();
}

void ForwardingStore::SetFloat(std::string_view key, float value) {
    _inner->SetFloat(key, value);
    Written();
}

void ForwardingStore::SetString(std::string_view key, std::string_view value) {
    _inner->SetString(key, value);
    Written();
}

void ForwardingStore::DeleteKey(std::string_view key) {
    _inner->DeleteKey(key);
    Written();
}

void ForwardingStore::DeleteAll() {
    // One Written() covers the whole wipe, however many keys it removed.
    _inner->DeleteAll();
    Written();
}

} // namespace engine
