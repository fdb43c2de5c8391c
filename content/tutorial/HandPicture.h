#pragma once

#include "platform/core/GameObject.h"

#include <glm/vec2.hpp>

namespace game {

// The pointing hand of the hints: a white glove with a dark outline and an orange cuff, drawn in code.
class HandPicture {
public:
    // Where the fingertip sits in the picture (fractions from the lower-left corner): the hand's pivot,
    // so placing the hand puts the fingertip on the target and the pulse grows around it.
    static constexpr glm::vec2 kFingertip{0.36f, 0.95f};

    // A hand of `size` reference pixels under parent; its children draw the picture.
    static engine::GameObject& Build(engine::GameObject& parent, const char* name, float size);
};

} // namespace game
