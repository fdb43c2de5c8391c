/*
 * Puts the upgrade effect over the button whose purchase event fired and plays its pop when the
 * object is enabled. Watch ties each event to an index into buttonX, so the order of the handlers
 * and of that array must stay the same.
 */
#include "content/economy/UpgradeFx.h"

#include "economy/PlayerUpgradeController.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace game {

void UpgradeFx::Watch(Controllers::PlayerUpgradeController& controller) {
    _upgrades[0] = controller.SlopUpgradeEvent.Add([this](int, bool) { PlaceOver(0); });
    _upgrades[1] = controller.SpeedUpgradeEvent.Add([this](int, bool) { PlaceOver(1); });
    _upgrades[2] = controller.IncomeUpgradeEvent.Add([this](int, bool) { PlaceOver(2); });
}

void UpgradeFx::PlaceOver(int button) {
    // An index outside buttonX is ignored and the effect stays where it was.
    if (button < 0 || button >= static_cast<int>(buttonX.size())) {
        return;
    }
    {
        engine::RectTransform* rect = &engine::RectTransform::Of(gameObject());
        glm::vec2 position = rect->AnchoredPosition();
        position.x = buttonX[static_cast<std::size_t>(button)];
        rect->SetAnchoredPosition(position);
    }
}

void UpgradeFx::OnEnable() {
    engine::Transform& t = transform();
    // Comes before the scale is reset, since tweens left from an earlier showing would go on
    // driving the same transform against the new ones.
    engine::Tweens::Kill(gameObject());
    t.SetLocalScale(glm::vec3(0.4f));
    engine::Tweens::Scale(t, glm::vec3(1.15f), 0.18f).SetEase(engine::Ease::OutQuad).OnComplete([&t] {
        engine::Tweens::Scale(t, glm::vec3(1.f), 0.12f).SetEase(engine::Ease::InQuad);
    });
    // Relative, so it turns a further 90 degrees from whatever angle the last showing left.
    engine::Tweens::LocalRotate(t, {0.f, 0.f, -90.f}, 1.f, engine::RotateMode::FullTurn)
        .SetRelative()
        .SetEase(engine::Ease::Linear);
}

} // namespace game
