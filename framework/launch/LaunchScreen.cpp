/*
 * Runs two independent timelines from Start: a chain of logo tweens and a coroutine that holds
 * back the loaded scene. They share only the three time settings, so the coroutine's wait has to
 * cover both fades and the delay between them.
 */
#include "framework/launch/LaunchScreen.h"

#include "platform/tween/Tweens.h"

namespace Keystone::Scripts::Launch {

void LaunchScreen::Awake() {
    // Channels above 1 draw at full intensity: a white-tinted, invisible logo.
    if (logo) {
        logo->SetColor(engine::Color(255.f, 255.f, 255.f, 0.f));
    }
}

void LaunchScreen::Start() {
    // Started before the logo check, so a screen without a logo still moves on to the next scene.
    StartRoutine(LoadSceneRoutine());
    if (!logo) {
        return;
    }
    FadeLogo(1.f, fadeInTime).OnComplete([this] { FadeLogo(0.f, fadeOutTime).SetDelay(delayTime); });
}

engine::TweenHandle LaunchScreen::FadeLogo(float alpha, float duration) {
    engine::Image* image = logo.Get();
    const engine::Color from = image->Color();
    // The getter and setter run on later frames, so they hold this Ref and test it on each call
    // instead of keeping the raw pointer.
    const engine::Ref<engine::Image> target = logo;
    engine::TweenHandle tween =
        engine::Tweens::Color([target] { return target ? target->Color().ToVec4() : glm::vec4(0.f); },
                              [target](glm::vec4 c) {
                                  if (target) {
                                      target->SetColor(engine::Color(c));
                                  }
                              },
                              from.WithAlpha(alpha).ToVec4(), duration);
    tween.SetTarget(image->gameObject());
    if (ease) {
        tween.SetEase(*ease);
    }
    return tween;
}

engine::Routine LaunchScreen::LoadSceneRoutine() {
    _sceneLoader = engine::SceneManager::LoadSceneAsync(redirectSceneIndex);
    _sceneLoader->allowSceneActivation = false;
    // With fades of 0.5 s each and a delay of 1 s, activation is allowed after 2.3 s.
    co_await engine::WaitForSeconds{delayTime + fadeOutTime + fadeInTime + 0.3f};
    _sceneLoader->allowSceneActivation = true;
}

} // namespace Keystone::Scripts::Launch
