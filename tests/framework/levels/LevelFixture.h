/*
 * Shared base for the level tests: it builds a LevelManager over generated templates and records
 * the five level events as text. CreateManager fills a LevelSource, wires up the container,
 * applies the caller's settings and runs one frame, in which the stored level is loaded. The
 * events are static on LevelManager, so one list collects what several managers announce.
 */
#pragma once

#include "framework/levels/LevelManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace framework_test {

// Records what the level's Level said when the level's own components woke.
class LevelContentProbe : public engine::Component {
public:
    // -1 stands for a probe that has not woken, as real indices start at 0.
    int seenIndex = -1;
    int seenNumber = -1;
    void Awake() override {
        const auto* level = GetComponentInParent<Keystone::Scripts::LevelManagement::Level>();
        seenIndex = level->LevelIndex();
        seenNumber = level->LevelNumber();
    }
};

// A level list of n templates under a manager, and a log of the five level events.
class LevelFixture : public FrameworkFixture {
protected:
    using Level = Keystone::Scripts::LevelManagement::Level;
    using LevelManager = Keystone::Scripts::LevelManagement::LevelManager;

    LevelFixture() {
        // Builds one handler per event. An entry reads "name index/number/stage", so "stage 0/1/2"
        // is the second completed stage of level number 1 at index 0.
        const auto record = [this](const char* what) {
            return [this, what](Level& level) {
                events.push_back(fmt::format("{} {}/{}/{}", what, level.LevelIndex(), level.LevelNumber(),
                                             level.LevelStageNumber()));
            };
        };
        _subscriptions.push_back(LevelManager::OnLevelLoadComplete.Add(record("load")));
        _subscriptions.push_back(LevelManager::OnLevelStart.Add(record("start")));
        _subscriptions.push_back(LevelManager::OnLevelStageComplete.Add(record("stage")));
        _subscriptions.push_back(LevelManager::OnLevelComplete.Add(record("complete")));
        _subscriptions.push_back(LevelManager::OnLevelFail.Add(record("fail")));
    }

    // Builds the manager with count templates; its first frame loads the stored level.
    LevelManager& CreateManager(int count, const std::function<void(LevelManager&)>& configure = {}) {
        // Adds just the templates that are still missing, so a second manager in the same test
        // shares the earlier ones.
        for (int i = static_cast<int>(_templates.size()); i < count; ++i) {
            _templates.push_back({fmt::format("Level{}", i), [](engine::GameObject& root) {
                                      root.AddComponent<Level>();
                                      root.AddChild("Content").AddComponent<LevelContentProbe>();
                                  }});
        }
        LevelManager* manager = nullptr;
        Build("LevelManager", [&](engine::GameObject& object) {
            auto& source = object.AddComponent<Keystone::Scripts::LevelManagement::LevelSource>();
            for (int i = 0; i < count; ++i) {
                // The source keeps pointers into _templates. A deque leaves its elements in place
                // when it grows at the end, whereas a vector could move them and break the
                // pointers of an earlier manager.
                source.levelData.push_back(&_templates[static_cast<std::size_t>(i)]);
            }
            container = &object.AddChild("LevelContainer").transform();
            manager = &object.AddComponent<LevelManager>();
            manager->levelSource = &source;
            manager->levelContainerTransform = container;
            // Runs before the first frame, so loop settings are in place when the first level is
            // chosen.
            if (configure) {
                configure(*manager);
            }
        });
        Step();
        return *manager;
    }

    std::vector<std::string> events;
    engine::Transform* container = nullptr;

private:
    std::deque<engine::Prefab> _templates;
    // Declared last and so destroyed first, ahead of the events list that the handlers write to.
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace framework_test
