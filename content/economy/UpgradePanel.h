#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Controllers {
class PlayerUpgradeController;
}
namespace UI {
class UpgradeInfoPanel;
}

namespace game {

// The upgrade panel of the level screen as the scene built it: what each level's upgrade controller is
// wired to. The scene keeps one; levels come and go.
class UpgradePanel : public engine::Component {
public:
    struct ButtonParts {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::Text> costText;
        engine::Ref<engine::Image> iconImage;
        engine::SpritePtr activeIcon;
        engine::SpritePtr inActiveIcon;
    };

    ButtonParts slot;
    ButtonParts speed;
    ButtonParts income;
    engine::Ref<UI::UpgradeInfoPanel> knifeUpgradePanel;
    engine::Ref<UI::UpgradeInfoPanel> coinUpdatePanel;
    engine::Ref<engine::GameObject> upgradeFx;

    void ConnectTo(Controllers::PlayerUpgradeController& controller) const;
};

} // namespace game
