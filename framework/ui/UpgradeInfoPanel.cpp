/*
 * Drives one panel through growing, staying and shrinking. SetInfoPanel fills it and starts the
 * grow, whose completion unlocks the exit button and starts the decoration turning. The button and
 * the stay timer both end in ClosePanel, which shrinks the panel and then deactivates it.
 */
#include "framework/ui/UpgradeInfoPanel.h"

#include "platform/tween/Tweens.h"

namespace UI {

void UpgradeInfoPanel::Awake() {
    // The flag keeps a repeated Awake from adding a second click handler.
    if (exitButton && !_wired) {
        _exitSubscription = exitButton->onClick.Add([this] { ClosePanel(); });
        _wired = true;
    }
}

void UpgradeInfoPanel::SetExitPressable(bool pressable) {
    if (exitButton) {
        exitButton->SetInteractable(pressable);
    }
}

void UpgradeInfoPanel::SetInfoPanel(engine::SpritePtr infoIcon, std::string infoTxt) {
    _baseScale = transform().LocalScale();
    gameObject().SetActive(true);
    if (infoImage) {
        infoImage->SetSprite(std::move(infoIcon));
    }
    if (infoText) {
        infoText->SetText(std::move(infoTxt));
    }
    SetExitPressable(false);
    AppearAnimation();
}

// stayTime counts from the start of the grow, so with the defaults the panel stands at full size
// for 2.5 - 0.5 = 2 s.
void UpgradeInfoPanel::AppearAnimation() {
    _scaleTween.Kill();
    transform().SetLocalScale(glm::vec3(0.f));
    _scaleTween = engine::Tweens::Scale(transform(), _baseScale, appearAnimTime)
                      .SetEase(engine::Ease::Flash)
                      .OnComplete([this] {
                          SetExitPressable(true);
                          _effectTween.Kill();
                          // One loop is a full turn of 1 / effectRotateSpeed seconds: a speed of 2
                          // gives half-second turns. Zero is left out because it would divide by
                          // zero.
                          if (backGroundEffect && effectRotateSpeed != 0.f) {
                              _effectTween = engine::Tweens::RotateBy(*backGroundEffect, {0.f, 0.f, 1.f},
                                                                      -360.f, 1.f / effectRotateSpeed)
                                                 .SetEase(engine::Ease::Linear)
                                                 .SetLoops(-1, engine::LoopType::Restart);
                          }
                      });
    // An earlier close by the player does not cancel this one.
    Invoke([this] { ClosePanel(); }, stayTime);
}

void UpgradeInfoPanel::ClosePanel() {
    _effectTween.Kill();
    SetExitPressable(false);
    // A grow still running would fight the shrink over the same scale.
    _scaleTween.Kill();
    _scaleTween = engine::Tweens::Scale(transform(), glm::vec3(0.f), appearAnimTime * 0.5f)
                      .SetEase(engine::Ease::Flash)
                      .OnComplete([this] {
                          gameObject().SetActive(false);
                          // SetInfoPanel takes its base scale from the transform, so a panel left
                          // at zero would next time grow to nothing.
                          transform().SetLocalScale(_baseScale);
                      });
}

} // namespace UI
