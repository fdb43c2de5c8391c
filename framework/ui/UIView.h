#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>

namespace Keystone::Scripts::UI {

// Base of every screen. A screen is shown or hidden at each level start, completion and failure by
// its flags (chosen once, at creation), and at scene load by showOnLoad through the UIManager. Showing
// makes the object active and fades the group alpha to 1 over 0.5 s; hiding fades it to 0 over 0.25 s
// and then deactivates the object. With hasDelay every fade waits delayDuration seconds first.
//
// A screen that is being hidden takes no more presses, so a second tap on a fading button does not run
// its action twice.
class UIView : public engine::Component {
public:
    bool showOnLoad = false;
    bool showOnStart = false;
    bool showOnSuccess = false;
    bool showOnFail = false;

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;

    virtual void UpdateUI() {}
    virtual void UpdateUI(float /*value*/) {}
    virtual void ActivateCanvas(LevelManagement::Level& levelData);
    virtual void DeActivateCanvas(LevelManagement::Level& levelData);

    // Applies showOnLoad: fades in, or deactivates at once without a fade.
    void UpdateStartStatus();

    engine::CanvasGroup* AlphaGroup() const { return _alphaGroup.Get(); }

    // Delay
    bool hasDelay = false;
    float delayDuration = 0.f;

protected:
    // Only screens derived from it exist.
    UIView() = default;

    // Fades to alpha 1 (after the optional delay) without changing whether the object is active.
    void FadeIn();
    // Runs the action after delayDuration seconds of game time when hasDelay is set, else at once.
    void DelayAction(std::function<void()> onDelayDurationComplete);
    // What DeActivateCanvas does: stops taking presses, fades out and deactivates.
    void Hide();

private:
    void Fade(float alpha, float duration, std::function<void()> onComplete = {});
    engine::Routine DelayRoutine(float seconds, std::function<void()> action);

    engine::Ref<engine::CanvasGroup> _alphaGroup;
    engine::TweenHandle _fade;
    engine::Subscription _onStart;
    engine::Subscription _onComplete;
    engine::Subscription _onFail;
};

} // namespace Keystone::Scripts::UI
