/*
 * Forwards each write to the wrapped store, then raises the flag that TakeWritten reads and
 * clears, so several writes between two calls are reported as one.
 */
#include "app/web/SyncedStore.h"

namespace app::web {

// Marked after the write: a write that throws changed nothing.
void SyncedStore::SetInt(std::string_view key, int value) {
    _inner->SetInt(key, value);
    _written = true;
}

void SyncedStore::SetFloat(std::string_view key, float value) {
    _inner->SetFloat(key, value);
    _written = true;
}

void SyncedStore::SetString(std::string_view key, std::string_view value) {
    _inner->SetString(key, value);
    _written = true;
}

// The flag goes up whether or not the key was there.
void SyncedStore::DeleteKey(std::string_view key) {
    _inner->DeleteKey(key);
    _written = true;
}

void SyncedStore::DeleteAll() {
    _inner->DeleteAll();
    _written = true;
}

void SyncedStore::Flush() {
    _inner->Flush();
    _written = true;
}

} // namespace app::web
