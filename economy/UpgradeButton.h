#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace UI {

// Switches an upgrade button between its money face and its advertisement face, and between its
// pressable and greyed pictures. Which state applies is decided by the upgrade controller.
class UpgradeButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> moneyPanel;
    engine::Ref<engine::GameObject> adPanel;
    std::vector<engine::Ref<engine::Image>> images;
    // Parallel to images.
    std::vector<engine::SpritePtr> activeSprite;
    std::vector<engine::SpritePtr> passiveSprite;

    // True while the button is in advertisement mode.
    bool IsAdActive() const { return _isAdActive; }

    void ActivateAd();
    void ActivateMoney();
    void Activate(bool status);

    void Awake() override;

protected:
    // A money purchase first gives the publisher a chance to show an interstitial.
    virtual void RequestInterstitial();

private:
    void OnClick();

    bool _isAdActive = false;
    engine::Ref<engine::Button> _button;
    engine::Subscription _clickSubscription;
};

} // namespace UI
