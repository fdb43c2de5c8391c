#pragma once

#include "platform/store/KeyValueStore.h"

namespace engine {

// Changes that belong together (money and the upgrade it bought, a level's index and number) are
// written inside one of these: they reach the disk together when the scope ends, or not at all, so a
// kill at any moment never keeps one without the other. Leaving the scope by an exception drops them.
class StoreTransaction {
public:
    // On the device store; does nothing when none is installed.
    StoreTransaction();
    explicit StoreTransaction(KeyValueStore& store);
    // A failure to commit is logged: a destructor cannot report it, and the writes stay undone.
    ~StoreTransaction();

    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    explicit StoreTransaction(KeyValueStore* store);

    KeyValueStore* _store;
    int _exceptions;
};

} // namespace engine
