#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <string>

namespace game::ui {

// The one rising "+$N" label of money earned in the world. The first pay-out places a copy of the hidden
// template over its world point (through the main camera); every pay-out that follows while the label
// is up adds to it, and the number counts up to the sum with a small pop. The label rises by upDistance
// screen pixels over `seconds`, stays while coins keep coming, and fades lingerSeconds after the last
// one. It is kept whole inside the screen however long its number grows. Its canvas is a screen-space
// overlay, where world units are screen pixels.
class MoneyEarnLabel : public engine::Component {
public:
    engine::Ref<engine::Text> moneyEarnText;
    float lingerSeconds = 0.7f;
    float fadeSeconds = 0.25f;
    float countRate = 10.f; // how fast the shown number closes on the sum, per second
    float screenMargin = 12.f; // pixels kept clear along the screen's edges

    // Returns the label that shows the amount (null without a template).
    engine::Text* Show(const std::string& text, const glm::vec3& worldPosition, float upDistance,
                       float seconds);

    // The sum the live label is counting to, 0 with none up.
    float Total() const { return _live ? _total : 0.f; }
    engine::Text* Live() const { return _live.Get(); }

    void LateUpdate() override;

private:
    engine::Text& Spawn(const glm::vec3& screen);
    void Pop(engine::Text& label);
    void Place(engine::Text& label);
    void Write(engine::Text& label, float amount);

    engine::Ref<engine::Text> _live;
    engine::TweenHandle _pop;
    glm::vec3 _born{0.f};
    float _total = 0.f;
    float _shown = 0.f;
    float _age = 0.f;
    float _sinceLast = 0.f;
    float _rise = 0.f;
    float _riseSeconds = 1.f;
};

} // namespace game::ui
