#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class PointerEventType { Down, Up, Move };

// One pointer event as the game sees it: the mouse is pointer 0, fingers are 1 and up. Positions are in
// the screen's pixels (the back buffer's, less any bars beside it) with the origin at the bottom left.
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    int pointerId = 0;
    glm::vec2 position{0.f};
};

} // namespace engine
