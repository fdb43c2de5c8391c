#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

// dynamic_cast for the component queries. A failing dynamic_cast walks the class hierarchy comparing
// type names, and scene searches fail on nearly every component; whether a concrete class converts to T
// never changes, so the answer is kept per concrete class (by its dense index) and only matches are cast.
template <typename T> T* ComponentCast(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    enum : std::int8_t { kUnknown, kNo, kYes };
    static std::vector<std::int8_t> converts;
    const std::size_t index = component->ClassIndex();
    if (index >= converts.size()) {
        converts.resize(index + 1, kUnknown);
    }
    if (converts[index] == kUnknown) {
        converts[index] = dynamic_cast<T*>(component) != nullptr ? kYes : kNo;
    }
    return converts[index] == kYes ? dynamic_cast<T*>(component) : nullptr;
}

} // namespace engine
