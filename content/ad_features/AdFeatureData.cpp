/*
 * Turns the ad features' JSON file into one AdFeatureData, section by section. Every float is
 * range-checked as it is read, and rules that a single field cannot express, such as one entry per
 * group, are checked by hand and throw an error tied to the field at fault. Load reads the file
 * afresh on each call, while Shipped keeps one loaded copy for the whole run.
 */
#include "content/ad_features/AdFeatureData.h"

#include "ad_features/VantorAbManager.h"
#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace game {
namespace {

// Ad timings run for minutes at most; an hour is a data mistake.
constexpr float kMaxSeconds = 3600.f;
// Where the flyer may go, in metres from the middle of the level.
constexpr float kFar = 1000.f;

using engine::DataReader;

// An absent field means linear easing. A present one is matched against kEaseNames and the result
// is cast straight to Ease, so that table has to stay in the order of the enum's values.
engine::Ease ReadEase(const DataReader& reader, std::string_view field) {
    if (!reader.Has(field)) {
        return engine::Ease::Linear;
    }
    return static_cast<engine::Ease>(reader.OneOf(field, engine::kEaseNames));
}

// Entries are kept in file order. Groups beyond the three required ones are accepted too, as long
// as their keys differ.
std::vector<Vantor::VantorAbData> ReadGroups(const DataReader& file) {
    std::vector<Vantor::VantorAbData> groups;
    for (const DataReader& entry : file.Array("abGroups", 64)) {
        Vantor::VantorAbData data;
        data.key = entry.String("key");
        data.interstitialInterval =
            entry.Float("interstitialInterval", 0.f, engine::NonNegative(kMaxSeconds));
        data.interstitialTriggerDelay =
            entry.Float("interstitialTriggerDelay", 0.f, engine::NonNegative(kMaxSeconds));
        data.showReward = entry.Bool("showReward");
        // Compares with the entries accepted so far, so the error points at the second of two
        // equal keys.
        for (const Vantor::VantorAbData& seen : groups) {
            if (seen.key == data.key) {
                throw entry.Error("key", fmt::format("expected one entry per group, found \"{}\" twice", data.key));
            }
        }
        // The move comes after the duplicate check, which still reads data.key.
        groups.push_back(std::move(data));
    }
    // These are the keys the A/B manager names as constants; a file that lacks one of them stops
    // the load here.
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
    data.provider.interstitialTriggerDelay =
        provider.Float("interstitialTriggerDelay", 0.f, engine::NonNegative(kMaxSeconds));

    data.abGroups = ReadGroups(file);

    const DataReader autoClick = file.Object("autoClick");
    data.autoClick.startLevelNumber = autoClick.Int("startLevelNumber");
    // The struct's own initial value is passed as the fallback, so the defaults of these timings
    // live in the header alone. Zero is refused for clickTime and handAnimationSpeed but allowed
    // for the other times.
    data.autoClick.clickTime =
        autoClick.Float("clickTime", data.autoClick.clickTime, engine::Positive(kMaxSeconds));
    data.autoClick.actionTime =
        autoClick.Float("actionTime", data.autoClick.actionTime, engine::NonNegative(kMaxSeconds));
    data.autoClick.exitTime =
        autoClick.Float("exitTime", data.autoClick.exitTime, engine::NonNegative(kMaxSeconds));
    data.autoClick.showInterval =
        autoClick.Float("showInterval", data.autoClick.showInterval, engine::NonNegative(kMaxSeconds));
    data.autoClick.handAnimationSpeed =
        autoClick.Float("handAnimationSpeed", data.autoClick.handAnimationSpeed, engine::Positive(60.f));

    const DataReader flyer = file.Object("flyer");
    data.flyer.triggerLevelNumber = flyer.Int("triggerLevelNumber");
    data.flyer.showPercent = flyer.Float("showPercent", data.flyer.showPercent, engine::InRange(0.f, 100.f));
    data.flyer.targetCoinPercent =
        flyer.Float("targetCoinPercent", data.flyer.targetCoinPercent, engine::InRange(0.f, 1000.f));
    data.flyer.animationSpeed =
        flyer.Float("animationSpeed", data.flyer.animationSpeed, engine::Positive(kFar));
    data.flyer.animationEase = ReadEase(flyer, "animationEase");
    data.flyer.exitDelayInterval = flyer.Float("exitDelayInterval", 0.f, engine::NonNegative(kMaxSeconds));
    data.flyer.start = flyer.Vec3("start", engine::InRange(-kFar, kFar));
    for (const DataReader& point : flyer.Array("waypoints", 1000)) {
        data.flyer.waypoints.push_back(point.AsVec3(engine::InRange(-kFar, kFar)));
    }
    // Only the waypoints count here; the separate start point does not make up for a missing one.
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

// The local static is filled on the first call. If Load throws, it stays unset and the next call
// loads again; after a success the reference is valid until the program ends.
const AdFeatureData& AdFeatureData::Shipped() {
    static const AdFeatureData data = Load();
    return data;
}

} // namespace game
