/*
 * Hands out indices from a slot array plus a list of freed slots, so an index holds until it is
 * removed.
 */
#include "platform/physics/ColliderRegistry.h"

namespace engine {

Collider* ColliderRegistry::Get(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _slots.size()) {
        return nullptr;
    }
    return _slots[static_cast<std::size_t>(index)];
}

int ColliderRegistry::Add(Collider& collider) {
    ++_count;
    if (!_free.empty()) {
        // The last index freed goes out first: after removing 3, then 1, the next Add returns 1.
        const int index = _free.back();
        _free.pop_back();
        _slots[static_cast<std::size_t>(index)] = &collider;
        return index;
    }
    _slots.push_back(&collider);
    return static_cast<int>(_slots.size()) - 1;
}

void ColliderRegistry::Remove(int index) {
    // A repeated removal would otherwise list the index as free twice.
    if (Get(index) == nullptr) {
        return;
    }
    _slots[static_cast<std::size_t>(index)] = nullptr;
    _free.push_back(index);
    --_count;
}

} // namespace engine
