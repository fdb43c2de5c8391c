/*
 * Keeps a table of slots that turns an identifier, an index plus a generation, into a live object
 * or null. The constructor claims a slot, the destructor gives it back under a new generation, and
 * Resolve compares generations to tell old identifiers from current ones.
 */
#include "platform/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays null
    std::vector<std::uint32_t> freeList;
    std::uint64_t made = 0;
};

Table& ObjectTable() {
    // Never destroyed: objects owned by other statics may outlive any destruction order.
    static Table& table = *new Table;
    return table;
}

} // namespace

Object::Object() {
    Table& table = ObjectTable();
    std::uint32_t index;
    if (!table.freeList.empty()) {
        index = table.freeList.back();
        table.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = this;
    _id = {index, table.slots[index].generation};
    _creationNumber = ++table.made;
}

Object::~Object() {
    Table& table = ObjectTable();
    Slot& slot = table.slots[_id.index];
    slot.object = nullptr;
    // Identifiers given out earlier stop matching: after slot 3 at generation 1 is released, {3,
    // 1} finds generation 2 and resolves to null.
    ++slot.generation;
    table.freeList.push_back(_id.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) {
        return nullptr;
    }
    const Table& table = ObjectTable();
    if (id.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
