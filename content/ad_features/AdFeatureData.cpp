#include "content/ad_features/AdFeatureData.h"

#include "ad_features/VantorAbManager.h"
#include "platform/resources/Resources.h"

#include <array>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace game {
namespace {

using engine::DataReader;

float NonNegative(const DataReader& reader, std::string_view field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (!(value >= 0.f)) {
        throw reader.Error(field, fmt::format("expected a number of at least 0, found {}", value));
    }
    return value;
}

float Positive(const DataReader& reader, std::string_view field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (!(value > 0.f)) {
        throw reader.Error(field, fmt::format("expected a number above 0, found {}", value));
    }
    return value;
}

glm::vec3 Point(const DataReader& parent, const std::vector<DataReader>& xyz, std::string_view field) {
    if (xyz.size() != 3) {
        throw parent.Error(field, fmt::format("expected 3 numbers (x, y, z), found {}", xyz.size()));
    }
    return {xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat()};
}

engine::Ease ReadEase(const DataReader& reader, std::string_view field) {
    static constexpr std::array<std::pair<std::string_view, engine::Ease>, 6> names = {{
        {"Linear", engine::Ease::Linear},
        {"InQuad", engine::Ease::InQuad},
        {"OutQuad", engine::Ease::OutQuad},
        {"InBounce", engine::Ease::InBounce},
        {"OutBounce", engine::Ease::OutBounce},
        {"Flash", engine::Ease::Flash},
    }};
    const std::string name = reader.String(field, "Linear");
    for (const auto& [text, ease] : names) {
        if (text == name) {
            return ease;
        }
    }
    throw reader.Error(field, fmt::format("expected one of Linear, InQuad, OutQuad, InBounce, OutBounce, Flash, "
                                          "found \"{}\"",
                                          name));
}

std::vector<Vantor::VantorAbData> ReadGroups(const DataReader& file) {
    std::vector<Vantor::VantorAbData> groups;
    for (const DataReader& entry : file.Array("abGroups", 64)) {
        Vantor::VantorAbData data;
        data.key = entry.String("key");
        data.interstitialInterval = NonNegative(entry, "interstitialInterval", 0.f);
        data.interstitialTriggerDelay = NonNegative(entry, "interstitialTriggerDelay", 0.f);
        data.showReward = entry.Bool("showReward");
        for (const Vantor::VantorAbData& seen : groups) {
            if (seen.key == data.key) {
                throw entry.Error("key", fmt::format("expected one entry per group, found \"{}\" twice", data.key));
            }
        }
        groups.push_back(std::move(data));
    }
    for (const char* key : {Vantor::VantorAbManager::Delay90, Vantor::VantorAbManager::Delay120,
                            Vantor::VantorAbManager::Control}) {
        bool found = false;
        for (const Vantor::VantorAbData& data : groups) {
            found = found || data.key == key;
        }
        if (!found) {
            throw file.Error("abGroups", fmt::format("expected an entry for the group \"{}\"", key));
        }
    }
    return groups;
}

} // namespace

AdFeatureData AdFeatureData::Load() {
    const DataReader file = engine::Resources::ReadJson("ad_features/ad_features");
    AdFeatureData data;

    const DataReader provider = file.Object("provider");
    data.provider.bannerHide = provider.Bool("bannerHide", false);
    data.provider.interstitialTriggerDelay = NonNegative(provider, "interstitialTriggerDelay", 0.f);

    data.abGroups = ReadGroups(file);

    const DataReader autoClick = file.Object("autoClick");
    data.autoClick.startLevelNumber = autoClick.Int("startLevelNumber");
    data.autoClick.clickTime = Positive(autoClick, "clickTime", data.autoClick.clickTime);
    data.autoClick.actionTime = NonNegative(autoClick, "actionTime", data.autoClick.actionTime);
    data.autoClick.exitTime = NonNegative(autoClick, "exitTime", data.autoClick.exitTime);
    data.autoClick.showInterval = NonNegative(autoClick, "showInterval", data.autoClick.showInterval);
    data.autoClick.handAnimationSpeed = Positive(autoClick, "handAnimationSpeed", data.autoClick.handAnimationSpeed);

    const DataReader flyer = file.Object("flyer");
    data.flyer.triggerLevelNumber = flyer.Int("triggerLevelNumber");
    data.flyer.showPercent = NonNegative(flyer, "showPercent", data.flyer.showPercent);
    data.flyer.targetCoinPercent = flyer.Float("targetCoinPercent", data.flyer.targetCoinPercent);
    data.flyer.animationSpeed = Positive(flyer, "animationSpeed", data.flyer.animationSpeed);
    data.flyer.animationEase = ReadEase(flyer, "animationEase");
    data.flyer.exitDelayInterval = NonNegative(flyer, "exitDelayInterval", 0.f);
    data.flyer.start = Point(flyer, flyer.Array("start"), "start");
    for (const DataReader& point : flyer.Array("waypoints", 1000)) {
        data.flyer.waypoints.push_back(Point(flyer, point.Elements(), "waypoints"));
    }
    if (data.flyer.waypoints.size() < 2) {
        throw flyer.Error("waypoints", "expected at least 2 waypoints");
    }

    const DataReader rate = file.Object("ratePopup");
    auto& settings = data.ratePopup;
    settings.minCustomEventsBeforeFirstDisplay =
        rate.Int("minCustomEventsBeforeFirstDisplay", settings.minCustomEventsBeforeFirstDisplay);
    settings.customEventsBetweenDisplays = rate.Int("customEventsBetweenDisplays", settings.customEventsBetweenDisplays);
    settings.maxDisplays = rate.Int("maxDisplays", settings.maxDisplays);
    settings.minStarsForStore = rate.Int("minStarsForStore", settings.minStarsForStore);
    return data;
}

const AdFeatureData& AdFeatureData::Shipped() {
    static const AdFeatureData data = Load();
    return data;
}

} // namespace game
