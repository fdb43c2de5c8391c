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

} // namespace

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
