/*
 * Passes on rewarded requests and runs the repeated interstitial checks, which pause while a
 * rewarded answer is awaited. ShowReward stops the check routine; the answer sets
 * _isInterstitialRestart and starts it again with the configured interval as its first wait. A
 * level start reaches the same routine after a delay, and until that first trigger has passed
 * StartInterstitial does nothing.
 */
#include "ad_features/VantorAdProvider.h"

#include "platform/core/Log.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

#include <memory>

namespace Vantor {

void VantorAdProvider::Awake() {
    if (!instance) {
        instance = this;
    }
    _vtManager = VTManager::instance;
    _interstitialCheckInterval = InterstitialCheckInterval;
    // The interval is read once here, so a later change to the configuration has no effect;
    // without a hub it is 0.
    _interstitialRestartInterval = _vtManager ? _vtManager->vtConfig().InterstitialInterval : 0.f;
    ShowBanner();
}

void VantorAdProvider::OnDestroy() {
    _vtManager.Reset();
}

void VantorAdProvider::ShowBanner() {
    AdsManager* ads = _vtManager ? _vtManager->adsManager.Get() : nullptr;
    if (ads) {
        ads->HideBanner(bannerHide);
    }
}

void VantorAdProvider::ShowReward(std::function<void(bool)> handler) {
    _isInterstitialActive = false;
    StopRoutine(_interstitialRoutine);

    // The handler runs at most once, whatever the advertising manager reports.
    auto answered = std::make_shared<bool>(false);
    const engine::Ref<VantorAdProvider> self = this;
    auto receiver = [self, handler = std::move(handler), answered](bool result) {
        // Copies of receiver share this one flag. It is set before the handler runs, so an answer
        // raised from inside the handler is ignored too.
        if (*answered) {
            return;
        }
        *answered = true;
        if (handler) {
            handler(result);
        }
        if (VantorAdProvider* provider = self.Get()) {
            provider->OnRewardAnswer();
        }
    };

    AdsManager* ads = _vtManager ? _vtManager->adsManager.Get() : nullptr;
    if (!ads) {
        engine::Log::Warning("VantorAdProvider: no advertising manager; no reward");
        // Going through receiver answers the caller and also lets the interstitial checks resume,
        // as after a real ad.
        receiver(false);
        return;
    }
    ads->ShowRewarded(receiver);
}

void VantorAdProvider::OnRewardAnswer() {
    // The flag stays set until a check completes, so an answer that comes before the first trigger
    // still gives the first wait after it the restart interval.
    _isInterstitialRestart = true;
    StartInterstitial();
}

void VantorAdProvider::LevelStart(Keystone::Scripts::LevelManagement::Level&) {
    Invoke([this] { StartInterstitialWithFirstTrigger(); }, interstitialTriggerDelay);
}

void VantorAdProvider::StartInterstitialWithFirstTrigger() {
    _isPassFirstTriggerPoint = true;
    StartInterstitial();
}

void VantorAdProvider::StartInterstitial() {
    if (!_isPassFirstTriggerPoint) {
        return;
    }
    _isInterstitialActive = true;
    // One check routine at a time: a level start while the checks run must not add a second one.
    StopRoutine(_interstitialRoutine);
    _interstitialRoutine = StartRoutine(InterstitialRoutine());
}

void VantorAdProvider::StopInterstitial() {
    _isInterstitialActive = false;
    StopRoutine(_interstitialRoutine);
}

engine::Routine VantorAdProvider::InterstitialRoutine() {
    while (_isInterstitialActive) {
        // The wait comes before the request, so restarting the routine also starts the wait
        // afresh.
        co_await engine::WaitForSeconds{_isInterstitialRestart ? _interstitialRestartInterval
                                                               : _interstitialCheckInterval};
        AdsManager* ads = _vtManager ? _vtManager->adsManager.Get() : nullptr;
        if (ads) {
            // The ad network puts an accepted interstitial on screen a moment later, so an accepted
            // request counts as one on screen.
            const bool shown = ads->ShowInterstitial(nullptr, -1.f, false);
            _interstitialIsShow = shown || ads->interstitialVisible();
        }
        _isInterstitialRestart = false;
    }
}

} // namespace Vantor
