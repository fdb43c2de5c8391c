#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Color.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
namespace UI {
class UpgradeButton;
}

namespace game {

// How an upgrade card reads what its controller set: a price it cannot pay now sits on a dimmed pill, and
// a maxed card drops the price pill for a plain MAX and greys its icon, the same for every card.
class UpgradeCardLook : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<UI::UpgradeButton> upgrade;
    engine::Ref<engine::GameObject> moneyPanel;
    engine::Ref<engine::Image> pill;
    engine::Ref<engine::Image> pillCoin;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> maxLabel;
    engine::Color pillColor;
    engine::Color dimPillColor;

    // The word the controller writes in place of a price at the last level.
    static constexpr const char* kMaxText = "MAX";

    void Start() override;
    void LateUpdate() override;

private:
    engine::Color _iconColor;
};

} // namespace game
