/*
 * Gives the ad tests a hub with short ad timings, a provider, and one level whose start and stage
 * events are raised by hand. StartAds has to come first, because Ads() and InterstitialsDuring
 * dereference the hub it builds; a test then adds a provider if it needs one and raises level
 * events. The helpers move time on by stepping frames.
 */
#pragma once

#include "ad_features/VantorAdProvider.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "platform/time/Time.h"
#include "publisher/services/AdsManager.h"
#include "tests/publisher/PublisherFixture.h"

#include <nlohmann/json.hpp>

namespace ad_features_test {

// The publisher hub on the test ad network (fast loads, 1 s rewarded ads that close themselves) with
// the rewarded gateway, and a level whose events the test raises itself.
class AdFeaturesFixture : public publisher_test::PublisherFixture {
protected:
    using Level = Keystone::Scripts::LevelManagement::Level;
    using LevelManager = Keystone::Scripts::LevelManagement::LevelManager;

    Vantor::AdsManager& StartAds(nlohmann::json network = {}, float interstitialInterval = 20.f) {
        nlohmann::json settings{{"latency", 0.1},          {"init-latency", 0.1}, {"interstitial-duration", 0.5},
                                {"rewarded-duration", 1}, {"skip-after", 0.2},   {"banner-refresh", 0}};
        // The default argument is a null json, and update would throw on it. An object overrides
        // the defaults key by key, so one holding only "fill" leaves the six settings above as
        // they are.
        if (network.is_object()) {
            settings.update(network);
        }
        BuildHub([&](engine::GameObject&, Vantor::VTConfig& config) {
            config.testAdNetwork = settings;
            config.InterstitialInterval = interstitialInterval;
        });
        // With the default settings this is longer than init-latency and latency together (0.1 +
        // 0.1 s), which gives the network time to start and load before the test acts.
        StepSeconds(0.5f);
        return *Vantor::VTManager::instance->adsManager;
    }

    Vantor::VantorAdProvider& CreateProvider(float triggerDelay = 0.f) {
        Vantor::VantorAdProvider* provider = nullptr;
        scene().BeginBuild();
        provider = &scene().CreateObject("VantorAdProvider").AddComponent<Vantor::VantorAdProvider>();
        // Set before EndBuild, so the delay is in place when the build completes.
        provider->interstitialTriggerDelay = triggerDelay;
        scene().EndBuild();
        return *provider;
    }

    // Created on first use and then reused, so the level starts and stage completions of a test
    // concern the same Level object.
    Level& CurrentLevel() {
        if (!_level) {
            _level = &scene().CreateObject("Level").AddComponent<Level>();
        }
        return *_level;
    }
    // Levels count from 1 and the index passed with them from 0, so StartLevel(3) passes 2 and 3.
    // The stage goes back to 0 before the event, so listeners don't see one left by an earlier
    // CompleteStage.
    void StartLevel(int number) {
        Level& level = CurrentLevel();
        level.SetLevelData(number - 1, number);
        level.SetLevelStageNumber(0);
        LevelManager::OnLevelStart.Raise(level);
    }
    void CompleteStage(int stageNumber) {
        Level& level = CurrentLevel();
        level.SetLevelStageNumber(stageNumber);
        LevelManager::OnLevelStageComplete.Raise(level);
    }

    // Steps frames for the given seconds of game time, however long the game stands still meanwhile;
    // returns the game times at which an interstitial appeared.
    std::vector<float> InterstitialsDuring(float seconds) {
        std::vector<float> shown;
        const float end = engine::Time::time() + seconds;
        // Taken before the first step, so an ad that is already up is not counted as a new
        // appearance.
        bool wasVisible = Ads().interstitialVisible();
        // The end is set in game time, which can stand still under an ad, so the limit of 100000
        // frames ends a loop that might otherwise never finish.
        for (int guard = 0; engine::Time::time() < end && guard < 100000; ++guard) {
            Step();
            const bool visible = Ads().interstitialVisible();
            // Only the change from hidden to visible counts, so an ad that stays up for many
            // frames gives one entry.
            if (visible && !wasVisible) {
                shown.push_back(engine::Time::time());
            }
            wasVisible = visible;
        }
        return shown;
    }

    static Vantor::AdsManager& Ads() { return *Vantor::VTManager::instance->adsManager; }

private:
    engine::Ref<Level> _level;
};

} // namespace ad_features_test
