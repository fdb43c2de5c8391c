/*
 * Runs banners, interstitials and rewarded videos on top of the mediation SDK. Awake builds the
 * backdrop and the waiting overlay and starts the SDK; its initialized event then sends the
 * consent and sets up each format that has a key. From there the SDK's events drive the work: a
 * closed or failed ad loads its successor, gives the music back and runs the caller's stored
 * action. Full-screen ads share one saved time scale, and paid impressions go both to the
 * session's records and to an analytics event that pools small amounts.
 */
#include "publisher/services/AdsManager.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AdSdk.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteFactory.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/GdprManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/VTConfig.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

#include <glm/vec3.hpp>

namespace Vantor {
namespace {

constexpr const char* kNotInit = "[Ads] not init";
// A full turn of the loader takes 360 / 270, about 1.33 seconds.
constexpr float kLoaderTurn = -270.f; // degrees per second
// The banner's height at the 1080-wide reference: 50 of a phone's 360 density-independent pixels.
constexpr float kBannerHeight = 1080.f * 50.f / 360.f;

engine::AdMediation& Sdk() { return engine::AdSdk::Mediation(); }

void WarnNotInit() { engine::Log::Warning("{}{}", VTConfig::WarningPrefix, kNotInit); }

// Looked up at each call and null when no hub is live, so callers check the result, as they do for
// the services reached through it.
VTManager* Hub() { return VTManager::instance.Get(); }

AnalyticsManager* Analytics() {
    VTManager* hub = Hub();
    return hub ? hub->analyticsManager.Get() : nullptr;
}

VTDataManager* Data() {
    VTManager* hub = Hub();
    return hub ? hub->dataManager.Get() : nullptr;
}

} // namespace

const VTConfig* AdsManager::Config() const {
    VTManager* hub = Hub();
    return hub ? &hub->vtConfig() : nullptr;
}

// These getters give an empty key when there is no configuration, and an empty key is what keeps a
// format, or its bidding step, switched off.
std::string AdsManager::GetInterstitialKey() const { return Config() ? Config()->AndroidInterstitial : ""; }
std::string AdsManager::GetRewardedKey() const { return Config() ? Config()->AndroidRewarded : ""; }
std::string AdsManager::GetBannerKey() const { return Config() ? Config()->AndroidBanner : ""; }
std::string AdsManager::GetBidderAppID() const { return Config() ? Config()->BidderAndroidAppID : ""; }
std::string AdsManager::GetBidderInterstitialKey() const {
    return Config() ? Config()->BidderAndroidInterstitial : "";
}
std::string AdsManager::GetBidderRewardedKey() const { return Config() ? Config()->BidderAndroidRewarded : ""; }
std::string AdsManager::GetBidderBannerKey() const { return Config() ? Config()->BidderAndroidBanner : ""; }

// ---- start-up -------------------------------------------------------------------------------------

void AdsManager::Awake() {
    VTManager* hub = OwnHub();
    if (!hub) {
        return; // a second hub's service: the live hub keeps its own
    }
    hub->adsManager = this;
    // A choice changed anywhere (the consent screen, the store's owner) reaches the network at once.
    const engine::Ref<AdsManager> self = this;
    // A change made before the SDK has started is skipped here without being lost, since
    // OnSdkInitialized reads the stored choice itself.
    _consentChanged = VTDataManager::OnConsentChanged.Add([self] {
        if (self && self->_sdkStarted) {
            self->InitConsent();
        }
    });
    // The view is built only when the images are not already set; the lines below use both of them
    // without a check.
    if (!iBanner || !iInterstitial) {
        BuildView();
    }
    iBanner->gameObject().SetActive(false);
    iInterstitial->gameObject().SetActive(false);
    // This also covers a missing configuration, for which the three keys are empty. InitMediation
    // relies on it, as it dereferences Config() unchecked.
    if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
        WarnNotInit();
        return;
    }
    InitMediation();
}

// The consent event is a static of VTDataManager and outlives this object, so the listener has to
// be taken off here.
void AdsManager::OnDestroy() { _consentChanged.Reset(); }

void AdsManager::BuildView() {
    engine::GameObject& root = gameObject().AddChild("AdsCanvas");
    // Over the game's screens, under the ad network's own banner and ad screens.
    root.AddComponent<engine::Canvas>().SetSortingOrder(28000);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.f, 1920.f});
    // Matching the width alone makes 1080 units span the screen whatever its height, so the
    // backdrop's 1080 * 50 / 360 = 150 units stay in proportion to the width.
    scaler.SetMatchWidthOrHeight(0.f);

    engine::GameObject& banner = root.AddChild("BannerBackdrop");
    // Anchored to the whole bottom edge with the pivot on it, so the strip grows upwards from the
    // edge.
    engine::RectTransform::Of(banner).Place({0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, kBannerHeight});
    iBanner = &banner.AddComponent<engine::Image>();

    engine::GameObject& overlay = root.AddChild("InterstitialOverlay");
    engine::RectTransform::Of(overlay).Stretch();
    engine::Image& shade = overlay.AddComponent<engine::Image>();
    shade.SetColor(engine::Color::Rgb(0x0B1020, 0.85f));
    iInterstitial = &shade;
    engine::GameObject& loader = overlay.AddChild("Loader");
    engine::RectTransform::Of(loader).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {160.f, 160.f});
    engine::Image& spinner = loader.AddComponent<engine::Image>();
    spinner.SetSprite(engine::SpriteFactory::Ring(128, 18));
    spinner.SetType(engine::ImageType::Filled);
    // Three quarters of a ring leave a gap, without which the rotation done in Update could not be
    // seen.
    spinner.SetFillAmount(0.75f);
    spinner.SetRaycastTarget(false);
    iLoader = &spinner;
}

// Needs a configuration; Awake returns before this call when there is none. The listener is added
// before InitializeSdk, so that it is in place whenever the SDK reports that it has started.
void AdsManager::InitMediation() {
    const VTConfig& config = *Config();
    engine::AdSdk::Configure(config.testAdNetwork, "VTConfig.json: testAdNetwork");
    InitBidder();
    const engine::Ref<AdsManager> self = this;
    _subscriptions.push_back(Sdk().initialized.Add([self](const engine::SdkConfiguration& configuration) {
        if (self) {
            self->OnSdkInitialized(configuration);
        }
    }));
    Sdk().SetSdkKey(config.sdkKey);
    Sdk().SetUserId(config.deviceKey);
    Sdk().SetVerboseLogging(config.HasLog(VTConfig::LogMediation));
    Sdk().InitializeSdk();
}

void AdsManager::InitBidder() {
    const std::string appId = GetBidderAppID();
    if (appId.empty()) {
        return;
    }
    engine::HeaderBidder& bidder = engine::AdSdk::Bidder();
    bidder.Initialize(appId);
    bidder.SetMediationPlatform(Sdk().PlatformName());
    bidder.SetUseGeoLocation(true);
}

void AdsManager::OnSdkInitialized(const engine::SdkConfiguration& configuration) {
    _sdkConfiguration = configuration;
    // Set before the consent is sent: from here on, a changed choice is passed to the SDK by the
    // listener added in Awake.
    _sdkStarted = true;
    if (VTManager* hub = Hub(); hub && hub->mmpManager) {
        hub->mmpManager->Initialize();
    }
    if (configuration.consentDialogState == engine::ConsentDialogState::Applies) {
        _hasDataPrivacy = true;
    }
    // Consent goes first, because InitAds sends the first ad requests and they must be made under
    // the player's choice.
    InitConsent();
    InitAds();
}

void AdsManager::InitConsentAndAds() {
    InitConsent();
    InitAds();
}

void AdsManager::InitConsent() {
    VTDataManager* data = Data();
    // With no data manager the SDK is told that there is no consent.
    Sdk().SetHasUserConsent(data && data->GetGdprAds());
    Sdk().SetIsAgeRestrictedUser(false);
}

// Restores the carried revenue before the formats are set up, since their handlers add to it. Each
// run adds another set of event handlers, so a second run would report an impression twice.
void AdsManager::InitAds() {
    VTDataManager* data = Data();
    _tooSmallRevenues = data ? data->GetTallowRevenue().value_or(std::map<std::string, double>{})
                             : std::map<std::string, double>{};
    // Only amounts too small to report are ever carried. Any other (a negative one would hold its bucket
    // below the threshold for good) was not written here, and goes.
    bool dropped = false;
    for (auto it = _tooSmallRevenues.begin(); it != _tooSmallRevenues.end();) {
        // The accepted range runs from 0 up to, but not including, the minimum. A NaN fails both
        // comparisons and is dropped as well.
        if (it->second >= 0.0 && it->second < MinimumReportedRevenue) {
            ++it;
            continue;
        }
        engine::Log::Warning("[Ads] carried revenue {} of '{}' is out of its range; it is dropped", it->second,
                             it->first);
        // erase returns the next entry, which is why this path does not advance the iterator
        // itself.
        it = _tooSmallRevenues.erase(it);
        dropped = true;
    }
    if (data && dropped) {
        data->SetTallowRevenue(_tooSmallRevenues);
    }
    if (Config() && Config()->UseBanners) {
        SetupBanner();
    }
    SetupInterstitial();
    SetupRewarded();
}

void AdsManager::Update() {
    if (iLoader) {
        iLoader->transform().Rotate(glm::vec3(0.f, 0.f, 1.f), kLoaderTurn * engine::Time::deltaTime());
    }
    // Real time: the interval runs on while the game is paused or slowed.
    if (_delayInterstitial > 0.f) {
        _delayInterstitial -= engine::Time::unscaledDeltaTime();
    }
}

// ---- interstitials --------------------------------------------------------------------------------

void AdsManager::SetupInterstitial() {
    const std::string unit = GetInterstitialKey();
    if (unit.empty()) {
        return;
    }
    _isEnableInterstitial = true;
    // The interval starts at set-up, so an unforced interstitial has to wait it out once before
    // the first one is shown.
    _delayInterstitial = GetInterstitialDelay();
    const engine::Ref<AdsManager> self = this;
    auto& events = Sdk().interstitial;
    // A failed load is tried again after RetryDelay for as long as it keeps failing. The inner
    // callback runs on this object's own timer.
    _subscriptions.push_back(events.loadFailed.Add([self](const std::string&, const engine::AdError&) {
        if (self) {
            self->Invoke([self] { self->LoadInterstitial(); }, RetryDelay);
        }
    }));
    _subscriptions.push_back(
        events.displayFailed.Add([self](const std::string&, const engine::AdError&, const engine::AdInfo&) {
            if (self) {
                self->OnInterstitialDisplayFailed();
            }
        }));
    _subscriptions.push_back(events.displayed.Add([self](const std::string&, const engine::AdInfo&) {
        if (self) {
            self->OnFullScreenDisplayed(false);
        }
    }));
    _subscriptions.push_back(events.clicked.Add([](const std::string&, const engine::AdInfo&) {
        if (AnalyticsManager* analytics = Analytics()) {
            analytics->OnInterstitialClicked();
        }
    }));
    _subscriptions.push_back(events.hidden.Add([self](const std::string&, const engine::AdInfo&) {
        if (self) {
            self->OnInterstitialHidden();
        }
    }));
    // Revenue has two listeners: this one adds a record to the analytics session, the next one
    // feeds the pooled ad_impression event.
    _subscriptions.push_back(events.revenuePaid.Add([self](const std::string&, const engine::AdInfo& info) {
        if (self) {
            self->OnRevenuePaid("ads_interstitial", info);
        }
    }));
    _subscriptions.push_back(events.revenuePaid.Add([self](const std::string&, const engine::AdInfo& info) {
        if (self) {
            self->OnAdRevenuePaidEventAnalytics(info);
        }
    }));
    // Loading comes last, so that the handlers above are in place for its result.
    LoadInterstitial();
}

float AdsManager::GetInterstitialDelay() const {
    // Zero is a valid override and means no wait at all; a negative value leaves the choice to the
    // configuration, or to 20 seconds without one.
    if (delayInterstitialOverride >= 0.f) {
        return delayInterstitialOverride;
    }
    return Config() ? Config()->InterstitialInterval : 20.f;
}

// force skips the interval only. The ad must still be loaded, and the first request of a run is
// still declined.
bool AdsManager::IsInterstitial(bool force) const {
    return _canDisplayInterstitial && _isEnableInterstitial && (_delayInterstitial <= 0.f || force) &&
           Sdk().IsInterstitialReady(GetInterstitialKey());
}

// Returns whether an ad was started. When declined, the action runs before the return; otherwise
// it is stored and runs once the ad has closed or failed to display.
bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
    if (!IsInterstitial(force)) {
        // The first request of a run is always declined; it is what allows the later ones.
        _canDisplayInterstitial = true;
        if (action) {
            action();
        }
        return false;
    }
    // The sign of the delay matters: -1 shows the ad at once without the overlay, 0 shows the
    // overlay and the ad at once, and 1.5 shows the overlay with its loader for 1.5 seconds before
    // the ad.
    iInterstitial->gameObject().SetActive(delai >= 0.f);
    PauseMusic();
    aInterstitial = std::move(action);
    if (delai <= 0.f) {
        ShowInterstitialNow();
    } else {
        const engine::Ref<AdsManager> self = this;
        Invoke([self] { self->ShowInterstitialNow(); }, delai);
    }
    return true;
}

void AdsManager::ShowInterstitialNow() {
    Sdk().ShowInterstitial(GetInterstitialKey());
}

// Common to both full-screen formats. The game is frozen here, when the ad is really on screen,
// and the matching hidden handler releases it.
void AdsManager::OnFullScreenDisplayed(bool rewarded) {
    (rewarded ? _rewardedVisible : _interstitialVisible) = true;
    // Read before the freeze: a game running at 0.5 saves 0.5 and returns to it on close. In the
    // other order 0 would be saved and the game would stay frozen.
    _onDisplayTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.f);
    AnalyticsManager* analytics = Analytics();
    VTDataManager* data = Data();
    if (rewarded) {
        if (analytics) {
            analytics->OnRewardedShown();
        }
        if (data) {
            data->IncrementRewardedsNb();
        }
    } else {
        if (analytics) {
            analytics->OnInterstitialShown();
        }
        if (data) {
            data->IncrementInterstitialsNb();
        }
    }
}

// The time scale is left alone, because OnFullScreenDisplayed is what freezes it for an ad. The
// interval is not restarted either, so a later request need not wait for an ad nobody saw.
void AdsManager::OnInterstitialDisplayFailed() {
    LoadInterstitial();
    // Nothing will close, so nothing else would release the music or the caller waiting on the ad.
    iInterstitial->gameObject().SetActive(false);
    if (!IsInterstitialOrRewardedVisible()) {
        ResumeMusic();
    }
    // The member is emptied before the call, so the action may request another interstitial and
    // store a new action without losing it.
    if (auto action = std::exchange(aInterstitial, nullptr)) {
        action();
    }
}

// Time, music and overlay are restored before the action runs, so the caller's code resumes in a
// running game.
void AdsManager::OnInterstitialHidden() {
    _interstitialVisible = false;
    engine::Time::SetTimeScale(_onDisplayTimeScale);
    LoadInterstitial();
    ResumeMusic();
    iInterstitial->gameObject().SetActive(false);
    if (auto action = std::exchange(aInterstitial, nullptr)) {
        action();
    }
    // The interval counts from the close, not from the display: with 20 seconds, an unforced
    // request is declined until 20 real seconds after the ad has gone.
    _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::LoadInterstitial() {
    LoadWithBidding(false);
}

void AdsManager::LoadRewardedAd() {
    LoadWithBidding(true);
}

// Only the first load of each format asks the header bidder, and only if it has a slot. Later
// loads and retries go straight to the mediation SDK.
void AdsManager::LoadWithBidding(bool rewarded) {
    const std::string unit = rewarded ? GetRewardedKey() : GetInterstitialKey();
    const std::string slot = rewarded ? GetBidderRewardedKey() : GetBidderInterstitialKey();
    bool& firstLoad = rewarded ? isRewardedFirstLoad : isInterstitialFirstLoad;
    // Holds copies, because the bid callbacks may run after this function has returned. It uses
    // nothing of the manager, so it needs no check that the manager is still alive.
    const auto load = [rewarded, unit] {
        if (rewarded) {
            Sdk().LoadRewardedAd(unit);
        } else {
            Sdk().LoadInterstitial(unit);
        }
    };
    if (!firstLoad || slot.empty()) {
        load();
        return;
    }
    firstLoad = false;
    auto request = engine::AdSdk::Bidder().CreateRequest(engine::HeaderBidder::Kind::Video, slot, 320, 480);
    (rewarded ? rewardedAdRequest : interstitialAdRequest) = request;
    // Both outcomes end in load(): the bid or its error is first attached to the ad unit, then the
    // ad is requested. A failed bid therefore does not cost the ad.
    request->Load(
        [unit, load](const std::string& response) {
            Sdk().SetLocalExtraParameter(unit, engine::AdMediation::BidResponseParameter, response);
            load();
        },
        [unit, load](const std::string& error) {
            Sdk().SetLocalExtraParameter(unit, engine::AdMediation::BidErrorParameter, error);
            load();
        });
}

// ---- rewarded -------------------------------------------------------------------------------------

void AdsManager::SetupRewarded() {
    if (GetRewardedKey().empty()) {
        return;
    }
    _isEnableRewarded = true;
    const engine::Ref<AdsManager> self = this;
    auto& events = Sdk().rewarded;
    // The reward is only noted here. The caller hears of it in OnRewardedHidden, once the video
    // has closed and the game runs again.
    _subscriptions.push_back(Sdk().rewardReceived.Add([self](const std::string&, const engine::AdInfo&) {
        if (self) {
            self->_finishRewarded = true;
        }
    }));
    _subscriptions.push_back(events.loadFailed.Add([self](const std::string&, const engine::AdError&) {
        if (self) {
            self->Invoke([self] { self->LoadRewardedAd(); }, RetryDelay);
        }
    }));
    _subscriptions.push_back(
        events.displayFailed.Add([self](const std::string&, const engine::AdError&, const engine::AdInfo&) {
            if (self) {
                self->OnRewardedDisplayFailed();
            }
        }));
    _subscriptions.push_back(events.displayed.Add([self](const std::string&, const engine::AdInfo&) {
        if (self) {
            self->OnFullScreenDisplayed(true);
        }
    }));
    _subscriptions.push_back(events.clicked.Add([](const std::string&, const engine::AdInfo&) {
        if (AnalyticsManager* analytics = Analytics()) {
            analytics->OnRewardedClicked();
        }
    }));
    _subscriptions.push_back(events.hidden.Add([self](const std::string&, const engine::AdInfo&) {
        if (self) {
            self->OnRewardedHidden();
        }
    }));
    _subscriptions.push_back(events.revenuePaid.Add([self](const std::string&, const engine::AdInfo& info) {
        if (self) {
            self->OnRevenuePaid("ads_rewarded", info);
        }
    }));
    _subscriptions.push_back(events.revenuePaid.Add([self](const std::string&, const engine::AdInfo& info) {
        if (self) {
            self->OnAdRevenuePaidEventAnalytics(info);
        }
    }));
    LoadRewardedAd();
}

// Unlike interstitials, rewarded videos have no interval and no declined first request.
bool AdsManager::IsRewardBasedVideo() const {
    return _isEnableRewarded && Sdk().IsRewardedAdReady(GetRewardedKey());
}

// The action receives whether the reward was earned. If no video is ready it gets false before the
// return; otherwise it waits for the close or for a display failure.
bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (!IsRewardBasedVideo()) {
        aRewarded = nullptr;
        if (action) {
            action(false);
        }
        return false;
    }
    aRewarded = std::move(action);
    PauseMusic();
    // Cleared for each showing; otherwise a reward earned in an earlier video would count for this
    // one, even if the player closes it early.
    _finishRewarded = false;
    Sdk().ShowRewardedAd(GetRewardedKey());
    return true;
}

void AdsManager::OnRewardedDisplayFailed() {
    LoadRewardedAd();
    if (!IsInterstitialOrRewardedVisible()) {
        ResumeMusic();
    }
    if (auto action = std::exchange(aRewarded, nullptr)) {
        // A video that was not displayed earns nothing, whatever the flag says.
        action(false);
    }
}

void AdsManager::OnRewardedHidden() {
    _rewardedVisible = false;
    engine::Time::SetTimeScale(_onDisplayTimeScale);
    LoadRewardedAd();
    ResumeMusic();
    if (auto action = std::exchange(aRewarded, nullptr)) {
        action(_finishRewarded);
    }
    // An override decides on its own: True restarts the interstitial interval and False leaves it
    // running, whatever the configuration says. With neither, rewardedResetDelay decides. A
    // restart keeps an interstitial from following closely on a rewarded video.
    const bool reset = rewardedResetDelayOverride == BooleanOverride::True ||
                       (Config() && Config()->rewardedResetDelay && rewardedResetDelayOverride != BooleanOverride::False);
    if (reset) {
        _delayInterstitial = GetInterstitialDelay();
    }
}

// Uses the same saved value as the full-screen ads, so calls must be paired with TimeScaleOn and
// not nested: a second call would save 0, and the game would stay frozen after TimeScaleOn.
void AdsManager::TimeScaleOff() {
    _onDisplayTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.f);
}

void AdsManager::TimeScaleOn() {
    engine::Time::SetTimeScale(_onDisplayTimeScale);
}

// ---- banner ---------------------------------------------------------------------------------------

void AdsManager::SetupBanner() {
    // The backdrop's colour comes from the configuration alone here; an override applies when written.
    ApplyBannerColor(Config()->TransparentBannerBackground);
    if (GetBannerKey().empty()) {
        return;
    }
    // Must be set before HideBanner is called below, which otherwise only warns and returns.
    _isEnableBanner = true;
    auto& events = Sdk().banner;
    _subscriptions.push_back(events.clicked.Add([](const std::string&, const engine::AdInfo&) {
        if (AnalyticsManager* analytics = Analytics()) {
            analytics->OnBannerClicked();
        }
    }));
    // A banner is reported as shown whenever one loads, so a single visible banner can count
    // several times.
    _subscriptions.push_back(events.loaded.Add([](const std::string&, const engine::AdInfo&) {
        if (AnalyticsManager* analytics = Analytics()) {
            analytics->OnBannerShown();
        }
    }));
    const engine::Ref<AdsManager> self = this;
    _subscriptions.push_back(events.revenuePaid.Add([self](const std::string&, const engine::AdInfo& info) {
        if (self) {
            self->OnRevenuePaid("ads_banner", info);
        }
    }));
    _subscriptions.push_back(events.revenuePaid.Add([self](const std::string&, const engine::AdInfo& info) {
        if (self) {
            self->OnAdRevenuePaidEventAnalytics(info);
        }
    }));
    RequestBidderBanner();
    if (Config()->UseBanners) {
        HideBanner(false);
    }
}

// The mediation banner is created only after the bid has answered, with a price or an error, so
// that the answer is attached to the ad unit first. Without a slot it is created directly.
void AdsManager::RequestBidderBanner() {
    const std::string slot = GetBidderBannerKey();
    if (slot.empty()) {
        CreateMediationBanner();
        return;
    }
    // The previous request is released before its pointer is replaced.
    if (bannerAdRequest) {
        bannerAdRequest->Release();
    }
    bannerAdRequest = engine::AdSdk::Bidder().CreateRequest(engine::HeaderBidder::Kind::Banner, slot, 320, 50);
    const std::string unit = GetBannerKey();
    const engine::Ref<AdsManager> self = this;
    bannerAdRequest->Load(
        [self, unit](const std::string& response) {
            Sdk().SetLocalExtraParameter(unit, engine::AdMediation::BidResponseParameter, response);
            if (self) {
                self->CreateMediationBanner();
            }
        },
        [self, unit](const std::string& error) {
            Sdk().SetLocalExtraParameter(unit, engine::AdMediation::BidErrorParameter, error);
            if (self) {
                self->CreateMediationBanner();
            }
        });
}

void AdsManager::CreateMediationBanner() {
    const std::string unit = GetBannerKey();
    Sdk().SetBannerPlacement(unit, BannerPlacement);
    Sdk().CreateBanner(unit);
}

// Keeps three things in step: the remembered state, which DisplayConsentScreen reads, the
// network's banner and the backdrop behind it.
void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        WarnNotInit();
        return;
    }
    _bannerHide = hide;
    if (hide) {
        Sdk().HideBanner(GetBannerKey());
    } else {
        Sdk().ShowBanner(GetBannerKey());
    }
    if (iBanner) {
        iBanner->gameObject().SetActive(!hide);
    }
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    const bool configured = Config() && Config()->TransparentBannerBackground;
    // True gives a clear backdrop and False a white one, whatever is configured; any other value
    // falls back to the configuration.
    ApplyBannerColor(value == BooleanOverride::True || (configured && value != BooleanOverride::False));
}

void AdsManager::ApplyBannerColor(bool transparent) {
    if (iBanner) {
        iBanner->SetColor(transparent ? engine::Color::Clear() : engine::Color::White());
    }
}

// ---- consent --------------------------------------------------------------------------------------

void AdsManager::DisplayGDPR() {
    // The flag is set when the SDK reports that a consent dialog applies. Otherwise there is no
    // choice to offer, and the privacy page opens instead.
    if (!_hasDataPrivacy) {
        if (const VTConfig* config = Config(); config && !engine::Application::OpenURL(config->dataPrivacyUrl)) {
            engine::Log::Warning("[Ads] the privacy page could not be opened");
        }
        return;
    }
    DisplayConsentScreen();
}

void AdsManager::DisplayConsentScreen() {
    bool bannerWasShown = false;
    if (!_bannerHide) {
        HideBanner(true);
        bannerWasShown = true;
    }
    VTManager* hub = Hub();
    GdprManager* gdpr = hub ? hub->gdprManager.Get() : nullptr;
    const engine::Ref<AdsManager> self = this;
    // Runs after the screen has closed, possibly after this manager is gone, hence the check. It
    // sends the new choice and brings back only a banner that was not hidden beforehand.
    const auto closed = [self, bannerWasShown] {
        if (!self) {
            return;
        }
        self->InitConsent();
        if (bannerWasShown) {
            self->HideBanner(true);
            self->HideBanner(false);
        }
    };
    if (gdpr) {
        gdpr->ShowConsentScreen(closed);
    } else {
        // Without a consent service the same steps run at once, so the banner hidden above does
        // not stay hidden.
        closed();
    }
}

void AdsManager::ShowMediationDebugger() { Sdk().ShowMediationDebugger(); }

// ---- revenue --------------------------------------------------------------------------------------

void AdsManager::OnRevenuePaid(const std::string& list, const engine::AdInfo& info) {
    AnalyticsManager* analytics = Analytics();
    if (!analytics) {
        return;
    }
    AdRevenueRecord record;
    record.revenue = static_cast<float>(info.revenue);
    // The country is that of the SDK's configuration, since the record takes none from the
    // impression itself.
    record.country_code = Sdk().GetSdkConfiguration().countryCode;
    record.network_name = info.networkName;
    record.ad_unit_id = info.adUnitIdentifier;
    record.network_placement = info.networkPlacement;
    record.placement = info.placement;
    record.creative_id = info.creativeIdentifier;
    analytics->AddAdRevenueRecord(list, record);
}

// Amounts below the minimum are pooled by format, network and country until they reach it. If the
// minimum were 0.01, three impressions of 0.004 would store 0.004, then 0.008, and the third would
// report 0.012 and empty the bucket.
void AdsManager::OnAdRevenuePaidEventAnalytics(const engine::AdInfo& info) {
    const std::string bucket = info.adFormat + info.networkName + Sdk().GetSdkConfiguration().countryCode;
    double value = info.revenue;
    if (const auto it = _tooSmallRevenues.find(bucket); it != _tooSmallRevenues.end()) {
        value += it->second;
    }
    if (value >= MinimumReportedRevenue) {
        _tooSmallRevenues.erase(bucket);
        if (AnalyticsManager* analytics = Analytics()) {
            analytics->LogEvent("ad_impression", {{"ad_platform", std::string(Sdk().PlatformName())},
                                                  {"ad_source", info.networkName},
                                                  {"ad_unit_name", info.adUnitIdentifier},
                                                  {"ad_format", info.adFormat},
                                                  {"value", value},
                                                  {"currency", "USD"}});
        }
    } else {
        _tooSmallRevenues[bucket] = value;
    }
    if (VTDataManager* data = Data()) {
        // Stored after each impression, so that amounts still being carried survive a restart;
        // InitAds reads them back.
        data->SetTallowRevenue(_tooSmallRevenues);
    }
}

// ---- music ----------------------------------------------------------------------------------------

void AdsManager::PauseMusic() {
    if (VTManager* hub = Hub(); hub && hub->soundManager) {
        hub->soundManager->PauseMusic();
    }
}

void AdsManager::ResumeMusic() {
    if (VTManager* hub = Hub(); hub && hub->soundManager) {
        hub->soundManager->ResumeMusic();
    }
}

} // namespace Vantor
