#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// The publisher configuration, read from the data asset "publisher/VTConfig". The SDK key and the ad
// unit identifiers are settings here, never written in code and never logged.
struct VTConfig {
    static constexpr std::string_view AssetName = "publisher/VTConfig";
    static constexpr std::string_view WarningPrefix = "[GameUtils][CONFIG]";

    // Log categories of activeLogs.
    static constexpr unsigned LogResources = 1;
    static constexpr unsigned LogMisc = 2;
    static constexpr unsigned LogMediation = 4;

    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;
    std::string BidderAndroidAppID;
    std::string BidderAndroidInterstitial;
    std::string BidderAndroidRewarded;
    std::string BidderAndroidBanner;
    bool UseBanners = true;
    bool TransparentBannerBackground = false;
    float InterstitialInterval = 20;
    bool rewardedResetDelay = false;
    unsigned activeLogs = 0; /* flags: 1 resource loading, 2 A/B & misc, 4 MediationSdk */
    unsigned ABVersion = 1;
    bool ABDebugLog = false;
    bool SoundEffect = true, SoundMusic = true, Vibration = true;
    // The A/B test's groups; each install draws one, stored as "<ABVersion>-<group>".
    std::vector<std::string> ABGroups{"Control", "Delay90", "Delay120"};
    std::string deviceKey;
    std::string sdkKey;
    std::string dataPrivacyUrl;
    // Where a good rating sends the player: this build's store page (AndroidStoreUrl, WebStoreUrl or
    // DesktopStoreUrl in the asset, each with a default of its own; an empty or non-web address is refused).
    std::string storeUrl;
    nlohmann::json testAdNetwork = nlohmann::json::object(); /* raw settings of the local test ad network, read by ADS */

    // Reads the asset; bad data throws one DataError naming the file and the field. deviceKey is the
    // device's identifier.
    static VTConfig Load();
    // The same from a parsed document; `file` names it in errors.
    static VTConfig FromJson(const nlohmann::json& document, const std::string& file);

    // The asset field that holds this build's store page, and its address when the asset has none.
    static std::string_view StoreUrlField();
    static std::string_view DefaultStoreUrl();

    bool HasLog(unsigned category) const { return (activeLogs & category) != 0; }
    void LogWarning(std::string_view message) const;
};

} // namespace Vantor
