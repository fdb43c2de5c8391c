#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "publisher/services/BaseManager.h"
#include "publisher/services/VTConfig.h"

#include <optional>
#include <string_view>

namespace Vantor {

class AbTestingManager;
class AdsManager;
class AnalyticsManager;
class FbManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class VTDataManager;

// The publisher's service hub: one object for the whole run, kept across scene loads, through which
// game code reaches the publisher services. Each service fills its own reference when it is created.
class VTManager : public BaseManager {
public:
    static constexpr std::string_view LaunchMilestoneEvent = "20_game_launch";
    static constexpr int LaunchMilestone = 20;

    // The one hub of the run.
    static inline engine::Ref<VTManager> instance;
    // The live hub's store; null before the hub or its store exists.
    static VTDataManager* Data();

    engine::Ref<AbTestingManager> abTestingManager;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<AnalyticsManager> analyticsManager;
    engine::Ref<FbManager> fbManager;
    engine::Ref<GdprManager> gdprManager;
    engine::Ref<I18nManager> i18nManager;
    engine::Ref<MmpManager> mmpManager;
    engine::Ref<NoInternetManager> noInternetManager;
    engine::Ref<PushNotificationManager> pushNotificationManager;
    engine::Ref<RequestManager> requestManager;
    engine::Ref<SettingManager> settingManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<VibrationManager> vibrationManager;
    engine::Ref<VTDataManager> dataManager;

    // The hub owns its configuration; the template sets it before the hub wakes.
    VTConfig& vtConfig() { return _vtConfig; }
    const VTConfig& vtConfig() const { return _vtConfig; }
    void SetConfig(VTConfig config) { _vtConfig = std::move(config); }

    bool HasGameStarted() const { return _hasGameStarted; }
    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete, float score);
    bool IsFirstTimeAppLaunched();
    int GetPlayerLaunchCount();
    // A development build; a store build clears the debug log flags at start.
    bool IsTestBuild();
    // Tests stand in for a store build with false.
    static inline std::optional<bool> testBuildOverride;

    // The live hub a service registers with: the hub it sits under when that is the live one (the
    // services of a second hub, which is removing itself, get null), else the live hub.
    static VTManager* HubOf(const engine::Component& service);

    // The device store was wiped after the hub had written to it (the first run of an install): the
    // once-per-install values and this launch are written again, so the install starts counted.
    void OnStoreWiped();

    // A second hub (the start-up hook running again, a reloaded start scene) removes itself at once.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CountLaunch();

    VTConfig _vtConfig;
    bool _hasGameStarted = false;
    bool _launchCounted = false;
    engine::Subscription _quitting;
};

} // namespace Vantor
