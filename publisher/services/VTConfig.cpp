#include "publisher/services/VTConfig.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <climits>

namespace Vantor {
namespace {

unsigned Unsigned(const engine::DataReader& reader, std::string_view field, unsigned fallback) {
    return static_cast<unsigned>(reader.Int(field, static_cast<int>(fallback), engine::InRange(0, INT_MAX)));
}

bool WebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

} // namespace

std::string_view VTConfig::StoreUrlField() {
#if defined(__ANDROID__)
    return "AndroidStoreUrl";
#elif defined(__EMSCRIPTEN__)
    return "WebStoreUrl";
#else
    return "DesktopStoreUrl";
#endif
}

std::string_view VTConfig::DefaultStoreUrl() {
#if defined(__ANDROID__)
    return "https://play.google.com/store/apps/details?id=com.vantor.coincascade";
#else
    // Browsers and desktops have no store of their own: the game's page, where its ratings are kept.
    return "https://vantor.example/games/coin-cascade/rate";
#endif
}

VTConfig VTConfig::Load() {
    const engine::DataReader reader = engine::Resources::ReadJson(AssetName);
    return FromJson(reader.Json(), reader.File());
}

VTConfig VTConfig::FromJson(const nlohmann::json& document, const std::string& file) {
    const engine::DataReader r(document, file);
    VTConfig c;
    c.AndroidInterstitial = r.String("AndroidInterstitial", "");
    c.AndroidRewarded = r.String("AndroidRewarded", "");
    c.AndroidBanner = r.String("AndroidBanner", "");
    c.BidderAndroidAppID = r.String("BidderAndroidAppID", "");
    c.BidderAndroidInterstitial = r.String("BidderAndroidInterstitial", "");
    c.BidderAndroidRewarded = r.String("BidderAndroidRewarded", "");
    c.BidderAndroidBanner = r.String("BidderAndroidBanner", "");
    c.UseBanners = r.Bool("UseBanners", c.UseBanners);
    c.TransparentBannerBackground = r.Bool("TransparentBannerBackground", c.TransparentBannerBackground);
    // Seconds between interstitials; a day is the most any network would be asked to wait.
    c.InterstitialInterval =
        r.Float("InterstitialInterval", c.InterstitialInterval, engine::NonNegative(86400.f));
    c.rewardedResetDelay = r.Bool("rewardedResetDelay", c.rewardedResetDelay);
    c.activeLogs = Unsigned(r, "activeLogs", c.activeLogs);
    c.ABVersion = Unsigned(r, "ABVersion", c.ABVersion);
    c.ABDebugLog = r.Bool("ABDebugLog", c.ABDebugLog);
    c.SoundEffect = r.Bool("SoundEffect", c.SoundEffect);
    c.SoundMusic = r.Bool("SoundMusic", c.SoundMusic);
    c.Vibration = r.Bool("Vibration", c.Vibration);
    c.sdkKey = r.String("sdkKey", "");
    c.dataPrivacyUrl = r.String("dataPrivacyUrl", "");
    const std::string_view storeField = StoreUrlField();
    c.storeUrl = r.String(storeField, DefaultStoreUrl());
    if (c.storeUrl.empty()) {
        throw r.Error(storeField, "expected the address of the store page a good rating opens, found an empty text");
    }
    if (!WebAddress(c.storeUrl)) {
        throw r.Error(storeField, "expected an http or https address, found '" + c.storeUrl + "'");
    }
    if (r.Has("ABGroups")) {
        c.ABGroups.clear();
        for (const engine::DataReader& group : r.Array("ABGroups")) {
            std::string name = group.AsString();
            if (name.empty()) {
                throw r.Error("ABGroups", "expected group names, found an empty text");
            }
            c.ABGroups.push_back(std::move(name));
        }
        if (c.ABGroups.empty()) {
            throw r.Error("ABGroups", "expected at least one group");
        }
    }
    if (r.Has("testAdNetwork")) {
        const engine::DataReader network = r.Object("testAdNetwork");
        c.testAdNetwork = network.Json();
    } else {
        c.testAdNetwork = nlohmann::json::object();
    }
    c.deviceKey = engine::Application::DeviceUniqueIdentifier();
    return c;
}

void VTConfig::LogWarning(std::string_view message) const {
    engine::Log::Warning("{} {}", WarningPrefix, message);
}

} // namespace Vantor
