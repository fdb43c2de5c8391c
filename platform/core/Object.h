#pragma once

#include "platform/base/ObjectId.h"

#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a handle can point at (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // Counts up with every object made and is never reused (identifiers' indices are): of two objects,
    // the one made first has the smaller number.
    std::uint64_t CreationNumber() const { return _creationNumber; }
    // Resolves an identifier; null once the object has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId _id;
    std::uint64_t _creationNumber = 0;
};

} // namespace engine
