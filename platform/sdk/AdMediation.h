#pragma once

#include "platform/core/Event.h"
#include "platform/sdk/AdTypes.h"

#include <string>
#include <string_view>

namespace engine {

// The ad mediation SDK as the publisher layer uses it: start-up, consent, and interstitial, rewarded
// and banner ad units. Events are raised on the main thread inside the frame loop, each with the ad
// unit identifier.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Local extra parameters reserved for a header bidder's answer.
    static constexpr std::string_view BidResponseParameter = "header_bid_response";
    static constexpr std::string_view BidErrorParameter = "header_bid_error";

    // The mediation platform's name, as revenue reports carry it.
    virtual std::string_view PlatformName() const = 0;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    // Starts the SDK; initialized is raised once it has started.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual const SdkConfiguration& GetSdkConfiguration() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

    virtual void LoadInterstitial(std::string_view adUnit) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnit) const = 0;
    virtual void ShowInterstitial(std::string_view adUnit) = 0;
    virtual void LoadRewardedAd(std::string_view adUnit) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnit) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnit) = 0;
    // The banner is created hidden at the bottom centre of the screen and loads (and refreshes) itself.
    virtual void CreateBanner(std::string_view adUnit) = 0;
    virtual void ShowBanner(std::string_view adUnit) = 0;
    virtual void HideBanner(std::string_view adUnit) = 0;
    virtual void SetBannerPlacement(std::string_view adUnit, std::string_view placement) = 0;
    virtual void SetLocalExtraParameter(std::string_view adUnit, std::string_view name, std::string_view value) = 0;

    // The SDK's own debugging screen (state, ad units, impressions); SDKs without one do nothing.
    virtual void ShowMediationDebugger() {}

    // The SDK's own clock; the frame loop's host calls it once a frame with the real frame time.
    virtual void Update(float /*unscaledDeltaTime*/) {}

    Event<const SdkConfiguration&> initialized;

    struct FormatEvents {
        Event<const std::string&, const AdInfo&> loaded;
        Event<const std::string&, const AdError&> loadFailed;
        Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
        Event<const std::string&, const AdInfo&> displayed;
        Event<const std::string&, const AdInfo&> clicked;
        Event<const std::string&, const AdInfo&> hidden;
        Event<const std::string&, const AdInfo&> revenuePaid;
    };
    FormatEvents interstitial;
    FormatEvents rewarded;
    // Banners raise loaded (every load and refresh), clicked and revenuePaid.
    FormatEvents banner;
    // The rewarded advertisement was watched far enough to earn its reward.
    Event<const std::string&, const AdInfo&> rewardReceived;
};

} // namespace engine
