#pragma once

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One entry of the build list: the scene's name and the function that fills it.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

// A background scene load. The scene is prepared over a few frames; with activation held back it waits
// at progress 0.9 until allowSceneActivation is set, then replaces the active scene at the end of a frame.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    int buildIndex = 0;
    float _progress = 0.f;
    bool _done = false;
};

// The build list, the active scene and the scene that survives loads.
class SceneManager {
public:
    static void SetBuildList(std::vector<SceneEntry> scenes);
    static int SceneCountInBuildSettings();

    // Replaces the active scene at the end of the current frame (at once when no scene is loaded yet).
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static bool HasActiveScene();
    static Scene& ActiveScene();
    // Home of the objects kept across loads.
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(GameObject& object);
    // The active scene, then the persistent one: a copy, so loads during a walk change nothing in it.
    struct SceneList {
        std::array<Scene*, 2> scenes{};
        std::size_t count = 0;
        Scene* const* begin() const { return scenes.data(); }
        Scene* const* end() const { return scenes.data() + count; }
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
    };
    static SceneList LoadedScenes();

    // Runs once, before the first scene of the run is built.
    static void AddBeforeFirstSceneLoad(std::function<void()> hook);
    static inline Event<Scene&> sceneLoaded;
    // Raised when a switch has removed the old active scene, before the next one is built.
    static inline Event<> sceneUnloaded;

    // Frame loop: advances background loads and performs the scene switch that is due.
    static void ProcessPendingLoads();
    // Installs a scene built by the caller as the active one (tests).
    static Scene& CreateActiveScene(std::string name, int buildIndex = -1);
    // Unloads every scene and forgets hooks and the build list (tests, shutdown).
    static void Reset();

private:
    static void SwitchTo(int buildIndex);
};

} // namespace engine
