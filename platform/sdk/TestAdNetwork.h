#pragma once

#include "platform/core/Ref.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/TestAdSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class TestAdBanner;
class TestAdDebugScreen;
class TestAdScreen;

// The mediation SDK on this machine: ad units that load after a latency, fill at a rate, fail when told
// to, and show their advertisements as screens drawn by the game (TestAdScreen, TestAdBanner) under a
// host object kept across scene loads. Every answer is raised from Update, never from inside the call
// that asked, as a phone SDK answers on a later frame. Loads fail while the device has no network, and
// without the user's consent every request goes out non-personalised (so its request log says).
class TestAdNetwork final : public AdMediation {
public:
    // One ad request as the network received it.
    struct Request {
        std::string adUnit;
        std::string format; // "INTER", "REWARDED" or "BANNER"
        bool personalised = true;
    };
    // One paid impression.
    struct Impression {
        std::string adUnit;
        std::string format;
        std::string network;
        std::string creative;
        double revenue = 0.0;
    };
    // What the debugging screen shows of one ad unit.
    struct UnitStatus {
        std::string id;
        std::string format;
        std::string state; // "idle", "loading", "ready" or "showing"
        int loads = 0;
        int fills = 0;
        std::string lastError; // "" while none
    };
    static constexpr std::size_t RequestLogSize = 64;
    static constexpr std::size_t ImpressionLogSize = 8;

    explicit TestAdNetwork(std::uint64_t seed);
    ~TestAdNetwork() override;

    TestAdSettings& Settings() { return _settings; }
    // Where the ad screens are built; null: a host object of their own in the scene kept across loads.
    void SetHost(GameObject* host);

    std::string_view PlatformName() const override { return "TestMediation"; }
    void SetSdkKey(std::string_view key) override { _hasSdkKey = !key.empty(); }
    void SetUserId(std::string_view userId) override { _userId = userId; }
    void SetVerboseLogging(bool verbose) override { _verbose = verbose; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    const SdkConfiguration& GetSdkConfiguration() const override { return _configuration; }
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }

    void LoadInterstitial(std::string_view adUnit) override { Load(adUnit, Format::Interstitial); }
    bool IsInterstitialReady(std::string_view adUnit) const override { return IsReady(adUnit, Format::Interstitial); }
    void ShowInterstitial(std::string_view adUnit) override { Show(adUnit, Format::Interstitial); }
    void LoadRewardedAd(std::string_view adUnit) override { Load(adUnit, Format::Rewarded); }
    bool IsRewardedAdReady(std::string_view adUnit) const override { return IsReady(adUnit, Format::Rewarded); }
    void ShowRewardedAd(std::string_view adUnit) override { Show(adUnit, Format::Rewarded); }
    void CreateBanner(std::string_view adUnit) override;
    void ShowBanner(std::string_view adUnit) override { SetBannerShown(adUnit, true); }
    void HideBanner(std::string_view adUnit) override { SetBannerShown(adUnit, false); }
    void SetBannerPlacement(std::string_view adUnit, std::string_view placement) override;
    void SetLocalExtraParameter(std::string_view adUnit, std::string_view name, std::string_view value) override;
    void ShowMediationDebugger() override;

    void Update(float unscaledDeltaTime) override;

    // What tests and the bot look at.
    bool HasSdkKey() const { return _hasSdkKey; }
    const std::string& UserId() const { return _userId; }
    bool VerboseLogging() const { return _verbose; }
    bool HasUserConsent() const { return _consent; }
    bool IsAgeRestrictedUser() const { return _ageRestricted; }
    // The parameter as the unit's last load carried it ("" when none).
    std::string ExtraParameter(std::string_view adUnit, std::string_view name) const;
    int LoadRequests(std::string_view adUnit) const;
    // The full-screen ad on display, if any.
    TestAdScreen* Screen() const;
    TestAdBanner* Banner() const;
    bool IsBannerShown(std::string_view adUnit) const;
    // The latest requests, oldest first (at most RequestLogSize).
    const std::deque<Request>& RequestLog() const { return _requests; }
    // The latest paid impressions, oldest first (at most ImpressionLogSize).
    const std::deque<Impression>& Impressions() const { return _impressions; }
    // Every ad unit the game has used, by identifier.
    std::vector<UnitStatus> Units() const;
    TestAdDebugScreen* DebugScreen() const;

private:
    enum class Format { Interstitial, Rewarded, Banner };
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        std::string id;
        Format format = Format::Interstitial;
        State state = State::Idle;
        AdInfo ad;
        std::map<std::string, std::string, std::less<>> extras;
        std::string placement;
        int loads = 0;
        int fills = 0;
        std::string lastError;
        bool bannerShown = false;
        bool formatKnown = true;
    };
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };

    FormatEvents& EventsOf(Format format);
    Unit& UnitOf(std::string_view adUnit, Format format);
    const Unit* Find(std::string_view adUnit) const;
    bool IsReady(std::string_view adUnit, Format format) const;
    void Load(std::string_view adUnit, Format format);
    void Show(std::string_view adUnit, Format format);
    void Present(const std::string& adUnit);
    void Close(const std::string& adUnit);
    void SetBannerShown(std::string_view adUnit, bool shown);
    void LoadBanner(const std::string& adUnit);
    AdInfo NewCreative(Unit& unit);
    void LogRequest(const Unit& unit);
    void LogImpression(const AdInfo& ad);
    // Records a failed load on the unit and raises it.
    void FailLoad(Unit& unit, const AdError& error);
    GameObject& Host();
    void After(float seconds, std::function<void()> fn);
    bool Chance(float p);

    TestAdSettings _settings;
    std::mt19937_64 _random;
    std::map<std::string, Unit, std::less<>> _units;
    std::vector<Pending> _pending;
    std::uint64_t _nextOrder = 0;
    double _clock = 0.0;
    int _creatives = 0;
    bool _hasSdkKey = false;
    std::string _userId;
    bool _verbose = false;
    bool _consent = false;
    bool _ageRestricted = false;
    bool _initialized = false;
    bool _initializing = false;
    SdkConfiguration _configuration;
    Ref<GameObject> _host;
    bool _ownsHost = false;
    Ref<TestAdScreen> _screen;
    std::string _screenUnit;
    Ref<TestAdBanner> _banner;
    Ref<TestAdDebugScreen> _debugScreen;
    std::deque<Request> _requests;
    std::deque<Impression> _impressions;
    std::vector<Subscription> _screenSubscriptions;
    Subscription _bannerClick;
};

} // namespace engine
