/*
 * Builds a playable slot machine in code, together with the coin templates and the scene set-up
 * that other gameplay tests share. GameplayFixture supplies the store, the random seed, Build and
 * CoinPrefab. MachineFixture adds BuildMachine, which turns a MachineShape into layers, slots and
 * knives and links the controllers to each other. Pointers to the parts are kept in protected
 * members, so tests can look at them directly. After building, a test raises the level events
 * through StartLevel and EndStage and steps the scene.
 */
#pragma once

#include "economy/PlayerUpgradeController.h"
#include "framework/input/TapControl.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "framework/ui/UpgradeInfoPanel.h"
#include "gameplay/machine/MachineCoinTypeController.h"
#include "gameplay/machine/MachineKnife.h"
#include "gameplay/machine/MachineLayer.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "gameplay/machine/PlayerMachineController.h"
#include "gameplay/machine/Slot.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <deque>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace gameplay_test {

using Gameplay::MainSlotMachine::CoinTypeData;
using Gameplay::MainSlotMachine::LayerKnifeData;
using Gameplay::MainSlotMachine::LayerKnives;
using Gameplay::MainSlotMachine::MachineKnife;
using Gameplay::MainSlotMachine::MachineLayer;
using Gameplay::MainSlotMachine::Slot;
using Gameplay::MainSlotMachine::SlotObject;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// A scene with a memory store and a fixed seed; objects are filled in before any of their components
// wake, the way a scene builder sets editor fields.
class GameplayFixture : public engine::test::SceneFixture {
protected:
    GameplayFixture() {
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        // A fixed seed makes random choices come out the same on every run, so tests can expect
        // exact results.
        engine::Random::SetSeed(6);
    }
    ~GameplayFixture() override {
        // Reset in the destructor body, while the store and the prefab deque still exist, because
        // coin instances remember the address of their template.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // The callback runs at once, before EndBuild, so lambdas may capture locals by reference.
    // Fields set after Build returns come too late for anything that reads them on waking.
    template <typename Fill> engine::GameObject& Build(std::string name, Fill&& fill) {
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject(std::move(name));
        fill(object);
        scene().EndBuild();
        return object;
    }

    // A coin template: body, circle collider and sound source on one object. The deque keeps each
    // template's address, which instances remember.
    const engine::Prefab& CoinPrefab(std::string name, float value = 1.f) {
        // The builder lambda keeps a pointer to the fixture, so a template must not be used after
        // the fixture is gone. The returned reference stays valid when more templates are added,
        // since a deque doesn't move its elements when it grows at the end.
        return _prefabs.emplace_back(engine::Prefab{
            std::move(name), [this, value](engine::GameObject& root) {
                auto& slotObject = root.AddComponent<SlotObject>();
                slotObject.value = value;
                root.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.2f, .angularDrag = 2.f});
                slotObject.collider =
                    &root.AddComponent<engine::CircleCollider>(engine::CircleColliderDef{.radius = 0.12f});
                slotObject.audioSource = &root.AddComponent<engine::AudioSource>();
                // Counts runs of the builder, not calls to CoinPrefab, so a template that is never
                // instantiated adds nothing.
                ++coinsBuilt;
                // The hook is looked up each time a coin is built, so a test may set it after the
                // template was made. It runs last and sees all the components in place.
                if (onCoinBuilt) {
                    onCoinBuilt(root);
                }
            }});
    }

    int coinsBuilt = 0;
    std::function<void(engine::GameObject&)> onCoinBuilt;

private:
    std::deque<engine::Prefab> _prefabs;
};

// Describes a machine by layer. Both lists use the same layer index, and the speed list may be
// shorter: {2, 3} slots with {{1, 2}} speeds gives the first layer two knives and the second none.
struct MachineShape {
    std::vector<int> slotsPerLayer{1};
    // Speed levels of each layer's knives; a layer without an entry has no knives.
    std::vector<std::vector<int>> knifeSpeedLevels;
    // Where the centre's up starts, in degrees counter-clockwise from the top of the screen.
    float centerStartDegrees = 0.f;
    // Passed to SetBaseRotationSpeed. At 90 degrees per second, for example, a quarter turn takes
    // one second.
    float baseSpeed = 90.f;
};

// A machine under a level root: layers of slots on rings of radius 1, 2, 3..., slot j of a layer at
// 360 j / n degrees clockwise from the top, one knife per speed level per layer on the centre.
class MachineFixture : public GameplayFixture {
protected:
    using Configure = std::function<void(MachineFixture&)>;

    // Meant for one call per fixture, because layers, slots and knives are appended to and never
    // cleared.
    void BuildMachine(const MachineShape& shape, const Configure& configure = {}) {
        Build("Level", [&](engine::GameObject& levelObject) {
            level = &levelObject.AddComponent<Level>();
            engine::GameObject& root = levelObject.AddChild("Machine");
            machine = &root;
            tapControl = &root.AddComponent<Keystone::Scripts::InputController::TapControl>();
            tapControl->isActive = true;
            rotation = &root.AddComponent<Controllers::MachineRotationController>();
            unlock = &root.AddComponent<Controllers::MachineUnlockController>();
            coinTypes = &root.AddComponent<Controllers::MachineCoinTypeController>();
            player = &root.AddComponent<Controllers::PlayerMachineController>();
            // The links between components are set by hand here, as they would be in an editor,
            // and they must be in place before the build ends and the components wake.
            player->tapControl = tapControl;
            player->machineRotationController = rotation;
            upgrades = &levelObject.AddChild("Upgrades").AddComponent<Controllers::PlayerUpgradeController>();
            unlock->playerUpgradeController = upgrades;
            coinTypes->playerUpgradeController = upgrades;
            panel = &levelObject.AddChild("Knife Panel").AddComponent<UI::UpgradeInfoPanel>();
            panel->infoText = &panel->gameObject().AddComponent<engine::Text>();
            panel->infoImage = &panel->gameObject().AddChild("Icon").AddComponent<engine::Image>();
            // Hidden from the start, so a test that sees the panel active knows that something
            // opened it.
            panel->gameObject().SetActive(false);
            unlock->knifeUpgradePanel = panel;

            engine::GameObject& centerObject = root.AddChild("Center");
            center = &centerObject.transform();
            // Facing the camera, so that a positive speed turns the centre clockwise on screen.
            center->SetLocalRotation(
                engine::Transform::Euler({0.f, 180.f, 0.f}) *
                glm::angleAxis(glm::radians(-shape.centerStartDegrees), glm::vec3(0, 0, 1)));
            // The half turn about y mirrors left and right, so the negative angle inside it comes
            // out counter-clockwise on screen. For 90 degrees the local up first turns to +x, and
            // the flip then carries it to -x, the left side.
            rotation->centerRotateObject = center;
            rotation->SetBaseRotationSpeed(shape.baseSpeed);

            // A single coin type at income level 1 is enough for the machine to have something to
            // spawn. Its material and sprite stay empty.
            coinTypes->coinTypes.push_back(CoinTypeData{.CurrentCoinPrefab = &CoinPrefab("Coin"),
                                                        .CurrentCoinMaterial = {},
                                                        .coinSprite = {},
                                                        .incomeLevel = 1});

            for (std::size_t l = 0; l < shape.slotsPerLayer.size(); ++l) {
                // Names count from 1 while the vectors count from 0, so "Layer 1" is layers[0].
                engine::GameObject& layerObject = root.AddChild("Layer " + std::to_string(l + 1));
                auto& layer = layerObject.AddComponent<MachineLayer>();
                engine::GameObject& holder = layerObject.AddChild("Holder");
                layer.layerHolder = &holder;
                layers.push_back(&layer);
                unlock->layers.emplace_back(&layer);
                slots.emplace_back();
                const int count = shape.slotsPerLayer[l];
                for (int j = 0; j < count; ++j) {
                    // Angles run counter-clockwise from the right, so starting at 90 and
                    // subtracting goes clockwise from the top. With four slots the angles are 90,
                    // 0, -90 and -180: top, right, bottom, left.
                    Slot& slot = AddSlot(holder, static_cast<float>(l + 1),
                                         90.f - 360.f * static_cast<float>(j) / static_cast<float>(count));
                    layer.slots.emplace_back(&slot);
                    slots.back().push_back(&slot);
                }
                LayerKnives layerKnives;
                // An empty row is added even for a layer without knives, so knives[l] and
                // layers[l] always mean the same layer.
                knives.emplace_back();
                if (l < shape.knifeSpeedLevels.size()) {
                    for (int speedLevel : shape.knifeSpeedLevels[l]) {
                        // Knives are children of the centre and not of their layer, so they turn
                        // with it while the slots stay still. The name holds the layer and the
                        // speed level, as in "Knife 2/3".
                        engine::GameObject& knifeObject = centerObject.AddChild(
                            "Knife " + std::to_string(l + 1) + "/" + std::to_string(speedLevel));
                        auto& knife = knifeObject.AddComponent<MachineKnife>();
                        knife.trailRenderer = &knifeObject.AddComponent<engine::TrailRenderer>();
                        knife.trailRenderer->SetTime(0.4f);
                        knives.back().push_back(&knife);
                        layerKnives.LayerKnifeDatas.push_back(
                            LayerKnifeData{.Knife = &knife, .knifeIcon = {}, .SpeedLevel = speedLevel});
                    }
                }
                // Pushed for each layer, with or without knives, to keep this list in step with
                // unlock->layers.
                unlock->layerKnifes2.push_back(std::move(layerKnives));
            }
            // Runs last but still inside the build, so a test can change any part of the finished
            // machine before its components wake.
            if (configure) {
                configure(*this);
            }
        });
    }

    // Needs BuildMachine first, since level is null until then.
    void StartLevel() { LevelManager::OnLevelStart.Raise(*level); }
    void EndStage(int stageNumber) {
        // The number is set before the event is raised, so listeners that read it from the level
        // see the new stage.
        level->SetLevelStageNumber(stageNumber);
        LevelManager::OnLevelStageComplete.Raise(*level);
    }

    Level* level = nullptr;
    engine::GameObject* machine = nullptr;
    engine::Transform* center = nullptr;
    Keystone::Scripts::InputController::TapControl* tapControl = nullptr;
    Controllers::MachineRotationController* rotation = nullptr;
    Controllers::MachineUnlockController* unlock = nullptr;
    Controllers::MachineCoinTypeController* coinTypes = nullptr;
    Controllers::PlayerMachineController* player = nullptr;
    Controllers::PlayerUpgradeController* upgrades = nullptr;
    UI::UpgradeInfoPanel* panel = nullptr;
    std::vector<MachineLayer*> layers;
    // Indexed by layer first and then by slot, clockwise from the top, so slots[1][0] is the top
    // slot of the second ring.
    std::vector<std::vector<Slot*>> slots;
    std::vector<std::vector<MachineKnife*>> knives;

private:
    // Gives a slot the parts its fields refer to: one object for the unlocked look, one for the
    // locked look, and markers for the block's travel and the spawn point.
    Slot& AddSlot(engine::GameObject& holder, float radius, float degrees) {
        const float a = glm::radians(degrees);
        engine::GameObject& slotObject = holder.AddChild("Slot");
        // Polar to local coordinates: radius 2 at 0 degrees gives (2, 0, 0), and at 90 degrees it
        // gives (0, 2, 0).
        slotObject.transform().SetLocalPosition({radius * std::cos(a), radius * std::sin(a), 0.f});
        auto& slot = slotObject.AddComponent<Slot>();
        engine::GameObject& unlocked = slotObject.AddChild("Unlocked");
        engine::GameObject& locked = slotObject.AddChild("Locked");
        slot.unlockedObjects.emplace_back(&unlocked);
        slot.lockedObjects.emplace_back(&locked);
        engine::GameObject& start = unlocked.AddChild("Start");
        engine::GameObject& target = unlocked.AddChild("Target");
        // Start stays at the local origin, so the way from start to target is 0.2 straight up.
        target.transform().SetLocalPosition({0.f, 0.2f, 0.f});
        engine::GameObject& block = unlocked.AddChild("Block");
        block.AddComponent<engine::MeshRenderer>();
        // Attached to the slot itself and not to the unlocked part, so switching between the two
        // looks doesn't deactivate it.
        engine::GameObject& spawn = slotObject.AddChild("Spawn");
        spawn.transform().SetLocalPosition({0.f, 0.3f, -0.3f});
        slot.objectBlock = &block.transform();
        slot.objectBlockStartPos = &start.transform();
        slot.objectBlockTargetPos = &target.transform();
        slot.objectSpawnPos = &spawn.transform();
        return slot;
    }
};

} // namespace gameplay_test
