#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <string>

namespace game::ui {

// The rising "$N" label of money earned in the world: a copy of the hidden template is placed over the
// world point (through the main camera), rises by upDistance screen pixels over `seconds` and goes.
// Its canvas is a screen-space overlay, where world units are screen pixels.
class MoneyEarnLabel : public engine::Component {
public:
    engine::Ref<engine::Text> moneyEarnText;

    // Returns the copy (null without a template).
    engine::Text* Show(const std::string& text, const glm::vec3& worldPosition, float upDistance,
                       float seconds);
};

} // namespace game::ui
