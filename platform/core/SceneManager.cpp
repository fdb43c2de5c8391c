/*
 * Keeps the active and persistent scenes in one shared State and controls when the active one is
 * replaced. LoadSceneAsync queues an operation and LoadScene fills a single pending slot, except
 * that it switches at once when no scene is active. ProcessPendingLoads then picks at most one
 * request per call and passes it to SwitchTo, which destroys the old scene, builds the new one,
 * wakes it and raises the events.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct State {
    std::vector<SceneEntry> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<std::function<void()>> beforeFirstLoad;
    bool firstLoadDone = false;
    // Holds one request, with -1 for none, so a second LoadScene before the switch replaces the
    // first.
    int pendingLoad = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
};

State& S() {
    static State state;
    return state;
}

// Runs when a load is requested, because SwitchTo indexes the build list without a check; the
// exception reaches the caller that passed the bad index.
void CheckIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(S().buildList.size())) {
        throw std::out_of_range("Scene with build index " + std::to_string(buildIndex) +
                                " is not in the build list");
    }
}

} // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { S().buildList = std::move(scenes); }

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

void SceneManager::LoadScene(int buildIndex) {
    CheckIndex(buildIndex);
    if (!S().active) {
        SwitchTo(buildIndex);
        return;
    }
    S().pendingLoad = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    CheckIndex(buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    S().asyncLoads.push_back(op);
    return op;
}

bool SceneManager::HasActiveScene() { return S().active != nullptr; }

Scene& SceneManager::ActiveScene() {
    if (!S().active) {
        throw std::logic_error("No scene is loaded");
    }
    return *S().active;
}

Scene& SceneManager::PersistentScene() {
    if (!S().persistent) {
        S().persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    }
    return *S().persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Only whole trees change scene, so a child takes its root and all its siblings along.
    Transform* root = object.transform().Root();
    Scene& persistent = PersistentScene();
    if (&root->gameObject().scene() != &persistent) {
        root->gameObject().scene().MoveRootObjectTo(root->gameObject(), persistent);
    }
}

SceneManager::SceneList SceneManager::LoadedScenes() {
    SceneList list;
    for (Scene* scene : {S().active.get(), S().persistent.get()}) {
        if (scene) {
            list.scenes[list.count++] = scene;
        }
    }
    return list;
}

void SceneManager::AddBeforeFirstSceneLoad(std::function<void()> hook) {
    S().beforeFirstLoad.push_back(std::move(hook));
}

void SceneManager::SwitchTo(int buildIndex) {
    State& s = S();
    if (!s.firstLoadDone) {
        // Set before the hooks run, so a hook that itself loads a scene does not start them again.
        s.firstLoadDone = true;
        auto hooks = std::move(s.beforeFirstLoad);
        s.beforeFirstLoad.clear();
        for (auto& hook : hooks) {
            hook();
        }
    }
    // The old scene goes first so that its objects' OnDestroy runs before the new scene wakes.
    s.active.reset();
    sceneUnloaded.Raise();
    const SceneEntry& entry = s.buildList[static_cast<std::size_t>(buildIndex)];
    s.active = std::make_unique<Scene>(entry.name, buildIndex);
    // The scene is already installed as active here, so the build function can use ActiveScene(),
    // and a LoadScene made from it waits for a later ProcessPendingLoads.
    Scene& scene = *s.active;
    scene.BeginBuild();
    if (entry.build) {
        entry.build(scene);
    }
    scene.EndBuild();
    sceneLoaded.Raise(scene);
}

void SceneManager::ProcessPendingLoads() {
    State& s = S();
    // The slot is emptied before the switch, so a LoadScene made while the new scene wakes
    // survives for the next call.
    int load = std::exchange(s.pendingLoad, -1);
    std::shared_ptr<AsyncOperation> finished;
    for (auto& op : s.asyncLoads) {
        // Preparing takes a frame; then the load waits for permission to activate.
        op->_progress = 0.9f;
        // A pending LoadScene wins over background loads, which stay queued. Among those, the
        // oldest one allowed to activate goes first: with scenes 1 and 2 both ready, this call
        // switches to 1 and the next to 2.
        if (op->allowSceneActivation && !finished && load < 0) {
            finished = op;
            load = op->buildIndex;
        }
    }
    if (finished) {
        std::erase(s.asyncLoads, finished);
    }
    if (load >= 0) {
        SwitchTo(load);
    }
    if (finished) {
        finished->_progress = 1.f;
        finished->_done = true;
        finished->completed.Raise();
    }
}

Scene& SceneManager::CreateActiveScene(std::string name, int buildIndex) {
    State& s = S();
    // Reset first, since the assignment alone would construct the new scene before destroying the
    // old one. Neither hooks nor scene events run on this path.
    s.active.reset();
    s.active = std::make_unique<Scene>(std::move(name), buildIndex);
    return *s.active;
}

void SceneManager::Reset() {
    State& s = S();
    s.active.reset();
    s.persistent.reset();
    s.buildList.clear();
    s.beforeFirstLoad.clear();
    s.firstLoadDone = false;
    s.pendingLoad = -1;
    s.asyncLoads.clear();
}

} // namespace engine
