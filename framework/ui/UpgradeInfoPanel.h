#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <string>

namespace UI {

// A pop-in card with an icon, a line of text ("New Knife") and a rotating decoration behind it. It
// grows in, cannot be closed until it has grown, and closes by itself after stayTime.
class UpgradeInfoPanel : public engine::Component {
public:
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Image> infoImage;
    engine::Ref<engine::Text> infoText;
    float stayTime = 2.5f;
    // The shrink takes half of it.
    float appearAnimTime = 0.5f;
    engine::Ref<engine::Transform> backGroundEffect;
    // Turns per second of the decoration.
    float effectRotateSpeed = 180.f;

    void SetInfoPanel(engine::SpritePtr infoIcon, std::string infoTxt);
    void ClosePanel();

    void Awake() override;

private:
    void AppearAnimation();
    void SetExitPressable(bool pressable);

    glm::vec3 _baseScale{1.f};
    engine::TweenHandle _effectTween;
    engine::TweenHandle _scaleTween;
    engine::Subscription _exitSubscription;
    bool _wired = false;
};

} // namespace UI
