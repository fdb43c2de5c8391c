#include "publisher/services/VTManager.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/VTDataManager.h"

namespace Vantor {

VTManager* VTManager::HubOf(const engine::Component& service) {
    VTManager* live = instance.Get();
    if (VTManager* own = service.GetComponentInParent<VTManager>()) {
        return own == live ? own : nullptr;
    }
    return live;
}

void VTManager::Awake() {
    // Leaves before touching the shared references, so the first hub stays the registered one.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    BaseManager::vtManager = this;
    isQuitting = false;
    _quitting = engine::Application::quitting.Add([] { isQuitting = true; });
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // Overrides what the configuration asked for: outside a test build, an activeLogs of 5 becomes
    // 0 and HasLog is false for every category.
    if (!IsTestBuild()) {
        _vtConfig.activeLogs = 0;
        _vtConfig.ABDebugLog = false;
    }
    engine::Log::Info("[GameUtils] VTManager : Initialize !");
}

void VTManager::Start() {
    // A second hub that still reaches Start must not count the same launch again.
    if (instance.Get() == this) {
        CountLaunch();
    }
}

void VTManager::OnDestroy() { _quitting.Reset(); }

void VTManager::CountLaunch() {
    VTDataManager* data = dataManager.Get();
    if (!data) {
        return;
    }
    data->IncrementPlayerLaunchCount();
    _launchCounted = true;
    // Compared after the increment, so going from 19 to 20 sends the event and going from 20 to 21
    // does not.
    if (data->GetPlayerLaunchCount() == LaunchMilestone) {
        if (MmpManager* mmp = mmpManager.Get()) {
            // The callback may run later, when the service could be gone, so it holds a reference
            // and checks it again instead of keeping the raw pointer.
            engine::Ref<MmpManager> target = mmp;
            mmp->WhenInitialized([target] {
                if (MmpManager* m = target.Get()) {
                    m->SendEvent(LaunchMilestoneEvent);
                }
            });
        }
    }
}

void VTManager::OnStoreWiped() {
    VTDataManager* data = dataManager.Get();
    if (!data) {
        return;
    }
    data->WriteFirstStart();
    if (AbTestingManager* ab = abTestingManager.Get()) {
        ab->EnsureSample();
    }
    if (_launchCounted) {
        data->SetPlayerLaunchCount(1);
    }
}

void VTManager::OnGameStarted(int level) {
    // A repeated start without a finish in between belongs to the same game and is not counted.
    if (_hasGameStarted) {
        return;
    }
    _hasGameStarted = true;
    if (AnalyticsManager* analytics = analyticsManager.Get()) {
        analytics->OnGameStarted(level);
    }
    if (VTDataManager* data = dataManager.Get()) {
        data->IncrementPlayerGameCount();
    }
}

void VTManager::OnGameFinished(bool levelComplete, float score) {
    // A finish without a start is ignored, so a game reported as finished twice counts one level.
    if (!_hasGameStarted) {
        return;
    }
    _hasGameStarted = false;
    if (AnalyticsManager* analytics = analyticsManager.Get()) {
        analytics->OnGameFinished(levelComplete, score);
    }
    if (VTDataManager* data = dataManager.Get()) {
        data->IncrementLevelPlayed(levelComplete);
    }
}

bool VTManager::IsFirstTimeAppLaunched() { return GetPlayerLaunchCount() == 1; }

int VTManager::GetPlayerLaunchCount() {
    const VTDataManager* data = dataManager.Get();
    return data ? data->GetPlayerLaunchCount() : 0;
}

bool VTManager::IsTestBuild() {
    return testBuildOverride.value_or(engine::Application::IsDevelopmentBuild());
}

VTDataManager* VTManager::Data() {
    VTManager* hub = instance.Get();
    return hub ? hub->dataManager.Get() : nullptr;
}

} // namespace Vantor
