/*
 * Ties a store transaction to a scope: construction begins it, destruction ends it, and a null
 * store makes both do nothing.
 */
#include "platform/store/StoreTransaction.h"

#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"

#include <exception>

namespace engine {

StoreTransaction::StoreTransaction()
    : StoreTransaction(DeviceStore::IsInstalled() ? &DeviceStore::Get() : nullptr) {}

StoreTransaction::StoreTransaction(KeyValueStore& store) : StoreTransaction(&store) {}

StoreTransaction::StoreTransaction(KeyValueStore* store)
    : _store(store), _exceptions(std::uncaught_exceptions()) {
    if (_store) {
        _store->BeginTransaction();
    }
}

StoreTransaction::~StoreTransaction() {
    if (!_store) {
        return;
    }
    try {
        // Equal counts mean a normal exit, which commits. Comparing with the saved count lets a
        // scope opened during unwinding (1 and 1) still commit.
        _store->EndTransaction(std::uncaught_exceptions() == _exceptions);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

} // namespace engine
