#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/HeaderBidder.h"
#include "platform/ui/Image.h"
#include "publisher/services/BaseManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantor {

struct VTConfig;

enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

// The publisher layer's single owner of advertising: starts the mediation SDK (with header bidding
// when configured), passes the player's consent on, keeps one interstitial, one rewarded and one
// banner unit loaded, paces interstitials on real time, reports rewards, freezes game time and holds
// the music while a full-screen ad is up, and reports paid impressions to analytics, carrying revenue
// too small to report over per bucket.
class AdsManager : public BaseManager {
public:
    static constexpr float RetryDelay = 2.f;
    static constexpr double MinimumReportedRevenue = 0.0001;
    static constexpr const char* BannerPlacement = "MY_BANNER_PLACEMENT";

    // Scene references; built by the manager itself when the template gives none.
    engine::Ref<engine::Image> iInterstitial; // overlay while a delayed interstitial is pending
    engine::Ref<engine::Image> iLoader;       // spinner on that overlay
    engine::Ref<engine::Image> iBanner;       // backdrop strip behind the banner

    float delayInterstitialOverride = -1.f;
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
    bool isInterstitialFirstLoad = true;
    bool isRewardedFirstLoad = true;
    std::shared_ptr<engine::HeaderBidder::Request> interstitialAdRequest;
    std::shared_ptr<engine::HeaderBidder::Request> rewardedAdRequest;
    std::shared_ptr<engine::HeaderBidder::Request> bannerAdRequest;

    bool rewardedVisible() const { return _rewardedVisible; }
    bool interstitialVisible() const { return _interstitialVisible; }
    float delayInterstitial() const { return _delayInterstitial; }
    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    void SetBannerTransparencyOverride(BooleanOverride value);

    // True when an interstitial was shown or scheduled; when false, action has already run.
    bool ShowInterstitial(std::function<void()> action, float delai, bool force);
    bool IsInterstitial(bool force) const;
    // False (after action(false)) when no rewarded ad is ready; else action(earned) once it closes.
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsRewardBasedVideo() const;
    void HideBanner(bool hide);
    void DisplayGDPR();
    // The consent screen, whether or not the consent rules apply to the player: the settings panel
    // offers the choices to everyone.
    void DisplayConsentScreen();
    // The mediation SDK's own debugging screen.
    void ShowMediationDebugger();
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    float GetInterstitialDelay() const;
    void TimeScaleOff();
    void TimeScaleOn();
    void InitConsentAndAds();
    void InitConsent();
    void LoadInterstitial();
    void LoadRewardedAd();

    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;
    std::string GetBidderAppID() const;
    std::string GetBidderInterstitialKey() const;
    std::string GetBidderRewardedKey() const;
    std::string GetBidderBannerKey() const;

    // What the mediation SDK reported at start-up, and whether the consent rules apply.
    const engine::SdkConfiguration& SdkConfiguration() const { return _sdkConfiguration; }
    bool HasDataPrivacy() const { return _hasDataPrivacy; }
    bool IsBannerHidden() const { return _bannerHide; }
    // Revenue carried per bucket (format + network + country).
    const std::map<std::string, double>& TooSmallRevenues() const { return _tooSmallRevenues; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const VTConfig* Config() const;
    void BuildView();
    void InitMediation();
    void InitBidder();
    void OnSdkInitialized(const engine::SdkConfiguration& configuration);
    void InitAds();
    void SetupInterstitial();
    void SetupRewarded();
    void SetupBanner();
    void RequestBidderBanner();
    void CreateMediationBanner();
    void ApplyBannerColor(bool transparent);
    void ShowInterstitialNow();
    void LoadWithBidding(bool rewarded);
    void OnInterstitialDisplayFailed();
    void OnRewardedDisplayFailed();
    void OnInterstitialHidden();
    void OnRewardedHidden();
    void OnFullScreenDisplayed(bool rewarded);
    void OnRevenuePaid(const std::string& list, const engine::AdInfo& info);
    void OnAdRevenuePaidEventAnalytics(const engine::AdInfo& info);
    void PauseMusic();
    void ResumeMusic();

    std::function<void(bool)> aRewarded;
    std::function<void()> aInterstitial;
    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    bool _finishRewarded = false;
    float _delayInterstitial = 0.f;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _hasDataPrivacy = false;
    bool _canDisplayInterstitial = false;
    bool _sdkStarted = false;
    engine::SdkConfiguration _sdkConfiguration;
    float _onDisplayTimeScale = 0.f;
    std::map<std::string, double> _tooSmallRevenues;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _consentChanged;
};

} // namespace Vantor
