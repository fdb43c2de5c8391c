#pragma once

#include "framework/levels/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

#include <functional>

namespace Vantor {

class VTManager;

// The game's gateway to rewarded advertisements: every rewarded request of the game goes through it to
// the publisher's advertising manager. It also applies the banner's visibility once at creation and,
// from a first trigger point on (a delay after a level start), offers an interstitial every 2 s; the
// offers pause while a rewarded ad is up and come back after the configured interstitial interval.
class VantorAdProvider : public engine::Component {
public:
    static constexpr float InterstitialCheckInterval = 2.f;

    // The first provider created, while it lives; later ones do not replace it.
    static inline engine::Ref<VantorAdProvider> instance;

    bool bannerHide = false;             // true hides the banner at creation
    float interstitialTriggerDelay = 0.f; // from a level start to the first interstitial check

    // Whether the check routine's last request put an interstitial on screen.
    bool interstitialIsShow() const { return _interstitialIsShow; }
    bool IsPassFirstTriggerPoint() const { return _isPassFirstTriggerPoint; }
    bool IsInterstitialActive() const { return _isInterstitialActive; }

    // Calls back exactly once: true only when the reward was earned; false at once when no ad is ready,
    // and false when the ad fails to display. After any answer the interstitial checks resume, first
    // after the restart wait.
    void ShowReward(std::function<void(bool)> handler);

    void LevelStart(Keystone::Scripts::LevelManagement::Level& level);
    void StartInterstitialWithFirstTrigger();
    void StartInterstitial();
    void StopInterstitial();
    void ShowBanner();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine InterstitialRoutine();
    void OnRewardAnswer();

    bool _interstitialIsShow = false;
    engine::Ref<VTManager> _vtManager;
    engine::RoutineHandle _interstitialRoutine;
    float _interstitialCheckInterval = InterstitialCheckInterval;
    float _interstitialRestartInterval = 0.f;
    bool _isInterstitialActive = false;
    bool _isInterstitialRestart = false;
    bool _isPassFirstTriggerPoint = false;
};

} // namespace Vantor
