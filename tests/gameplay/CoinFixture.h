/*
 * Sets up a stage in which tests can drop coins through doors, boxes, ropes and a funnel and then
 * look at the coins and sounds that result. It builds on GameplayFixture, whose Build and
 * CoinPrefab do the object creation, and adds a rope spawner, a funnel and an audio manager under
 * one level object. Tests place what they need with the Add helpers, spawn coins, step the scene,
 * and read the outcome through Coins, Sounds and CountSounds.
 */
#pragma once

#include "framework/data/DataManager.h"
#include "gameplay/stage/DoorActionController.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "screens/AudioManager.h"
#include "tests/gameplay/MachineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gameplay_test {

// Coins in a scene with a rope spawner, a funnel, a sound player with a clip per key (named after the
// key) and the door layers.
class CoinFixture : public GameplayFixture {
protected:
    // The numbers only have to match the names registered in the constructor, and AddDoor puts its
    // panels on the same two layers.
    static constexpr int kPositiveDoorLayer = 8;
    static constexpr int kNegativeDoorLayer = 9;

    CoinFixture() {
        engine::Physics::SetLayerName(kPositiveDoorLayer, "PositiveDoor");
        engine::Physics::SetLayerName(kNegativeDoorLayer, "NegativeDoor");
        // Saved before the stage is built, so the audio manager finds sound switched on when it
        // wakes.
        Keystone::Scripts::Data::Management::DataManager::Save("audio-settings", true);
        Build("Stage", [this](engine::GameObject& stage) {
            levelInfo = &stage.AddComponent<Level>();
            spawner = &stage.AddChild("Rope Spawner").AddComponent<Controllers::RopeSpawner>();
            engine::GameObject& funnelObject = stage.AddChild("Funnel");
            funnelObject.transform().SetPosition({0.5f, -2.f, 0.f});
            funnel = &funnelObject.AddComponent<Controllers::FunnelController>();
            auto& audio = stage.AddChild("Audio").AddComponent<Controllers::AudioManager>();
            // The clip gets the same name as its key, which is what lets Sounds report keys
            // instead of file names.
            for (const char* key : {"CoinCut", "CoinDrop", "CoinDropToFunnel", "CoinClone"}) {
                audio.audioList.push_back(
                    {.key = key, .clip = engine::AudioSynth::Clip(key, {{}}), .volume = 0.8f});
            }
        });
    }

    // Without a prefab the shared default coin is used. The quaternion takes w first, so (1, 0, 0,
    // 0) means no rotation.
    SlotObject& SpawnCoin(glm::vec3 at, const engine::Prefab* prefab = nullptr) {
        engine::GameObject& coin =
            engine::Instantiate(prefab ? *prefab : DefaultCoin(), at, glm::quat(1.f, 0.f, 0.f, 0.f));
        return *coin.GetComponent<SlotObject>();
    }

    // A rope that needs more coins than a test puts on it, so it never ends the stage.
    Controllers::RopeController& AddRope(const std::string& name) {
        auto& rope = *Build(name, [](engine::GameObject& o) {
                          o.AddComponent<Controllers::RopeController>();
                      }).GetComponent<Controllers::RopeController>();
        // The target of 1000 coins is what keeps the rope from filling up.
        rope.SetCoinData(1000, nullptr);
        return rope;
    }

    // A static box; a trigger tagged as a door when it has a door controller.
    engine::GameObject& AddBox(const std::string& name, glm::vec2 center, glm::vec2 size) {
        return Build(name, [&](engine::GameObject& box) {
            box.transform().SetPosition({center, 0.f});
            box.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {size, 1.f}});
        });
    }
    // The controller sits on the root, while the trigger, tag and layer sit on a child panel, so
    // code that hits the panel has to look upwards for the controller. The flag negative changes
    // only the layer and not the controller's action.
    Controllers::Door::DoorActionController& AddDoor(const std::string& name, glm::vec2 center,
                                                     glm::vec2 size, int value, bool negative = false) {
        engine::GameObject& door = Build(name, [&](engine::GameObject& root) {
            root.transform().SetPosition({center, 0.f});
            root.AddComponent<Controllers::Door::DoorActionController>().value = value;
            engine::GameObject& panel = root.AddChild("Panel");
            panel.SetTag("Bonus Door");
            panel.SetLayer(negative ? kNegativeDoorLayer : kPositiveDoorLayer);
            panel.AddComponent<engine::BoxCollider>(
                engine::BoxColliderDef{.size = {size, 1.f}, .isTrigger = true});
        });
        return *door.GetComponent<Controllers::Door::DoorActionController>();
    }

    // Names of the clips played so far, in order.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        // The recorder keeps its whole history, so a test that wants only new sounds has to
        // compare counts from before and after.
        for (const auto& played : engine::AudioSystem::Recorder()->Played()) {
            names.push_back(played.clip);
        }
        return names;
    }
    static int CountSounds(const std::string& key) {
        const auto names = Sounds();
        return static_cast<int>(std::count(names.begin(), names.end(), key));
    }

    // Searches the scene on each call, so the result goes stale as soon as coins are spawned or
    // destroyed.
    std::vector<SlotObject*> Coins() { return scene().FindObjectsOfType<SlotObject>(); }

    Level* levelInfo = nullptr;
    Controllers::RopeSpawner* spawner = nullptr;
    Controllers::FunnelController* funnel = nullptr;

private:
    const engine::Prefab& DefaultCoin() {
        // Created on first use and then reused, so all default coins come from one template with a
        // value of 2. Tests that pass their own prefab never create it.
        if (!_defaultCoin) {
            _defaultCoin = &CoinPrefab("Coin", 2.f);
        }
        return *_defaultCoin;
    }
    const engine::Prefab* _defaultCoin = nullptr;
};

} // namespace gameplay_test
