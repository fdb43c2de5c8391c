#pragma once

#include <vector>

namespace engine {

class Collider;

// Maps the small integer a collider holds while it is in a world back to the collider, so contact
// reports can name colliders by index.
class ColliderRegistry {
public:
    // Null for an index that is free or out of range.
    Collider* Get(int index) const;
    int Count() const { return _count; }

    int Add(Collider& collider);
    void Remove(int index);

private:
    std::vector<Collider*> _slots;
    std::vector<int> _free;
    int _count = 0;
};

} // namespace engine
