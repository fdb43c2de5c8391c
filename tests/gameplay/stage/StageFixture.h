/*
 * Builds a playable stage for gameplay tests out of templates made in code. A test first adjusts
 * the protected fields, then calls StartLevels, which creates the level manager and steps until
 * the first level is loaded. The templates read those fields when a level is instantiated, so a
 * change made later reaches only levels built after it. StartLevelWithRope then waits for the rope
 * and starts the level, and the lookup methods return the parts of the level now in the scene.
 */
#pragma once

#include "framework/input/SwerveController.h"
#include "framework/input/TapControl.h"
#include "framework/levels/LevelSource.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/MachineFixture.h"

#include <deque>
#include <functional>
#include <string>

namespace gameplay_test {

// A level manager whose level templates hold a rope spawner, a funnel with its tap and swerve
// controllers, and whatever a test adds; the first level loads on the first frame.
class StageFixture : public GameplayFixture {
protected:
    using Content = std::function<void(engine::GameObject& levelRoot)>;

    StageFixture() {
        engine::Physics::SetLayerName(8, "PositiveDoor");
        engine::Physics::SetLayerName(9, "NegativeDoor");
        // A bare rope without renderers, enough for counting tests; a test that needs more points
        // ropePrefab at its own prefab, which must outlive the levels built from it.
        ropePrefab = &_prefabs.emplace_back(engine::Prefab{"Rope", [](engine::GameObject& root) {
                                                               root.AddComponent<Controllers::RopeController>();
                                                           }});
    }

    void StartLevels(int templates = 3) {
        std::vector<const engine::Prefab*> list;
        for (int i = 0; i < templates; ++i) {
            list.push_back(&_prefabs.emplace_back(engine::Prefab{
                "Level " + std::to_string(i + 1), [this](engine::GameObject& root) {
                    // The order matters: content runs last so that it can find and change the
                    // spawner, funnel and controllers BuildStage has just added.
                    root.AddComponent<Level>();
                    BuildStage(root);
                    if (content) {
                        content(root);
                    }
                }}));
        }
        Build("LevelManager", [&](engine::GameObject& o) {
            auto& source = o.AddComponent<Keystone::Scripts::LevelManagement::LevelSource>();
            source.levelData = list;
            engine::GameObject& container = o.AddChild("Container");
            manager = &o.AddComponent<LevelManager>();
            manager->levelSource = source;
            manager->levelContainerTransform = container.transform();
        });
        Step(2); // the level loads, then its components start

    }

    // These lookups dereference the result unchecked, so a level must be loaded and active. The
    // references belong to that level; fetch them again after a level change.
    Controllers::RopeSpawner& Spawner() { return *scene().FindObjectOfType<Controllers::RopeSpawner>(); }
    Controllers::FunnelController& Funnel() { return *scene().FindObjectOfType<Controllers::FunnelController>(); }
    Keystone::Scripts::InputController::SwerveController& Swerve() {
        return *scene().FindObjectOfType<Keystone::Scripts::InputController::SwerveController>();
    }
    Level& ActiveLevel() { return *scene().FindObjectOfType<Level>(); }

    // The rope of the loaded level spawns, then the level starts, as the level flow does.
    void StartLevelWithRope() {
        // The extra 0.1 s carries the clock past the spawn delay, 0.3 s in all by default, so the
        // rope is there before LevelStart runs.
        StepSeconds(spawnDelay + 0.1f);
        manager->LevelStart();
        Step();
    }

    // Read by BuildStage for every level it builds; times are in seconds.
    const engine::Prefab* ropePrefab = nullptr;
    float spawnDelay = 0.2f;
    int startObjectCount = 3;
    float dropTime = 0.4f;
    // Optional extra setup, called with the level root; an empty function is skipped.
    Content content;
    // Null until StartLevels has run.
    LevelManager* manager = nullptr;

private:
    // Parts are created before the funnel that refers to them, so its fields can be wired
    // directly.
    void BuildStage(engine::GameObject& root) {
        auto& spawner = root.AddChild("Rope Spawner").AddComponent<Controllers::RopeSpawner>();
        spawner.ropePrefab = ropePrefab;
        spawner.delayNewRopeSpawn = spawnDelay;
        spawner.startObjectCount = startObjectCount;
        spawner.countText = root.AddChild("Rope Count").AddComponent<engine::Text>();
        auto& tap = root.AddChild("Tap").AddComponent<Keystone::Scripts::InputController::TapControl>();
        engine::GameObject& funnelObject = root.AddChild("Funnel");
        funnelObject.transform().SetPosition({0.f, -2.f, 0.f});
        auto& swerve = funnelObject.AddComponent<Keystone::Scripts::InputController::SwerveController>();
        auto& funnel = funnelObject.AddComponent<Controllers::FunnelController>();
        funnel.ropeSpawner = spawner;
        funnel.tapControl = tap;
        funnel.swerveController = swerve;
        funnel.dropTime = dropTime;
        engine::GameObject& exit = funnelObject.AddChild("Exit");
        // Local to the funnel at y = -2, which puts the exit at y = -2.5 in the world.
        exit.transform().SetLocalPosition({0.f, -0.5f, 0.f});
        funnel.exitPoint = exit.transform();
        funnel.coinCountText = funnelObject.AddChild("Count").AddComponent<engine::Text>();
    }

    // A deque because adding at its end leaves existing elements where they are; ropePrefab and
    // the level list hold addresses of these prefabs.
    std::deque<engine::Prefab> _prefabs;
};

} // namespace gameplay_test
