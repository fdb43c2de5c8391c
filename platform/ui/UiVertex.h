#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A UI vertex in screen pixels (origin bottom left) with its texture coordinate and straight-alpha colour.
struct UiVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
};

} // namespace engine
