#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace game::ui {

// The rising "+$N" label of money earned in the world: a copy of the hidden template is placed over
// the world point (through the main camera), pops in, rises by upDistance screen pixels over `seconds`
// and goes. Amounts ("$N") arriving within mergeSeconds of a label's birth add up on that label, so a
// stream of coins reads as a few growing numbers instead of a column of "$1".
// Its canvas is a screen-space overlay, where world units are screen pixels.
class MoneyEarnLabel : public engine::Component {
public:
    engine::Ref<engine::Text> moneyEarnText;
    float mergeSeconds = 0.2f;
    float jitterPixels = 22.f;

    // Returns the label that shows the amount (null without a template).
    engine::Text* Show(const std::string& text, const glm::vec3& worldPosition, float upDistance,
                       float seconds);

private:
    void Pop(engine::Text& label);

    engine::Ref<engine::Text> _live;
    engine::TweenHandle _pop;
    float _liveAmount = 0.f;
    double _liveBorn = -1.0;
    std::uint32_t _jitter = 12345u;
};

} // namespace game::ui
