/*
 * Checks the machine's shipped data, the errors that spoiled data raises, and the machine that
 * BuildMachine makes in a scene. The first two tests load MachineData without a scene. The
 * MachineInLevel tests build the machine under a Level object, step a headless scene and look at
 * the resulting slots, coins and feedback. The machine throws nothing until OnLevelStart is raised
 * for its level, so tests about coins or taps raise it first. Many expected numbers are read back
 * from MachineData, so they move with the JSON when it is tuned.
 */
#include "content/gameplay/machine/MachineBuilder.h"

#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/MachineKnife.h"
#include "gameplay/machine/MachineLayer.h"
#include "gameplay/machine/Slot.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "content/screens/StudioSounds.h"
#include "framework/data/DataManager.h"
#include "screens/AudioManager.h"
#include "platform/resources/DataError.h"
#include "platform/resources/PrefabRegistry.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/AssetsCopy.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using Gameplay::MainSlotMachine::Slot;
using Gameplay::MainSlotMachine::SlotObject;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// The minimum sizes are asserted, not expected, because front() and the indexing below need
// entries to read; a fatal failure ends the test before them.
TEST(MachineData, ShippedMachineHasRingsKnivesAndRisingCoinTypes) {
    const game::MachineData data = game::MachineData::Load();
    ASSERT_GE(data.layers.size(), 3u);
    // Starts at 1 so that each ring has one before it to compare with. The comparison is strict,
    // so two neighbouring rings with equal slot counts fail too.
    for (std::size_t i = 1; i < data.layers.size(); ++i) {
        EXPECT_GT(data.layers[i].slots, data.layers[i - 1].slots);
    }
    ASSERT_GE(data.knives.size(), 3u);
    ASSERT_GE(data.coinTypes.size(), 5u);
    // Value and incomeLevel must both rise strictly along the list, which also means that no two
    // coin types can share an incomeLevel.
    for (std::size_t i = 1; i < data.coinTypes.size(); ++i) {
        EXPECT_GT(data.coinTypes[i].value, data.coinTypes[i - 1].value) << data.coinTypes[i].name;
        EXPECT_GT(data.coinTypes[i].incomeLevel, data.coinTypes[i - 1].incomeLevel) << data.coinTypes[i].name;
    }
    EXPECT_EQ(data.coinTypes.front().incomeLevel, 1) << "a new player has a coin type";
    EXPECT_EQ(data.knives.front().speedLevel, 1) << "and a knife";
}

// Each case spoils one value in a copy of the assets, loads the data and looks for its expected
// text inside the error message.
TEST(BadMachineData, OneErrorNamesTheFileAndTheField) {
    // The file is a bare name; the loop adds the folder and ".json". The expected text is matched
    // as a substring, so a case that leaves out the file name checks the field alone.
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* expected;
    };
    // Field paths in the expected texts count from zero, as the edits do: j["layers"][1] is
    // reported as 'layers[1]'. A fault in a nested object is named with dots, as in 'coin.radius'.
    const std::vector<Case> cases = {
        {"machine", [](nlohmann::json& j) { j["layers"][1]["slots"] = 0; },
         "machine.json: field 'layers[1].slots'"},
        {"machine", [](nlohmann::json& j) { j["layers"][2]["radius"] = 1.0; }, "field 'layers[2].radius'"},
        {"machine", [](nlohmann::json& j) { j["layers"] = nlohmann::json::array(); }, "field 'layers'"},
        {"machine",
         [](nlohmann::json& j) {
             // A list of two numbers is refused as a whole, so the error names the field and not
             // one element of it.
             j["position"] = {0, 3};
         },
         "field 'position'"},
        {"machine", [](nlohmann::json& j) { j["turboSpeedMultiplier"] = 0.5; },
         "field 'turboSpeedMultiplier'"},
        {"knives", [](nlohmann::json& j) { j["knives"][2]["speedLevel"] = 4; },
         "knives.json: field 'knives[2].speedLevel'"},
        {"knives", [](nlohmann::json& j) { j["knives"][0]["color"] = "steel"; }, "field 'knives[0].color'"},
        {"coins", [](nlohmann::json& j) { j["coinTypes"][3]["incomeLevel"] = "eight"; },
         "coins.json: field 'coinTypes[3].incomeLevel'"},
        {"coins", [](nlohmann::json& j) { j["coinTypes"][1]["name"] = "Bronze"; },
         "field 'coinTypes[1].name'"},
        {"coins", [](nlohmann::json& j) { j["coin"]["radius"] = -0.1; }, "field 'coin.radius'"},
        {"coins", [](nlohmann::json& j) { j["coin"]["pictureRadius"] = 0; }, "field 'coin.pictureRadius'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Made inside the loop, so each case edits a copy of its own and an earlier case's edit is
        // not carried along. It has to outlive the Load call below.
        engine::test::AssetsCopy assets;
        assets.Edit("gameplay/machine/" + std::string(c.file) + ".json", c.edit);
        try {
            // Load is expected to throw, so the line after it runs only when the bad value was
            // accepted. ADD_FAILURE is not fatal and the remaining cases still run. An exception
            // that is not a DataError is not caught here and fails the whole test.
            game::MachineData::Load();
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// The shipped machine in a level, headless.
class MachineInLevel : public engine::test::SceneFixture {
protected:
    // The memory store comes first so that anything that reads saved values while the machine is
    // built finds an empty device. The objects are created between BeginBuild and EndBuild, and
    // the Level is added to the root before BuildMachine receives it. The closing step gives the
    // components a frame before a test looks at them.
    void SetUp() override {
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        scene().BeginBuild();
        engine::GameObject& root = scene().CreateObject("Level 1");
        level = &root.AddComponent<Level>();
        parts = game::BuildMachine(root);
        scene().EndBuild();
        Step();
    }
    // The engine is reset while the store is still installed, so objects that go away in the reset
    // can still reach it.
    void TearDown() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // Passes true so that slots on the rings that are not showing are counted as well. The knife
    // lookup in the first test leaves the argument out and finds just the knife that shows.
    std::vector<Slot*> Slots() { return parts.root->GetComponentsInChildren<Slot>(true); }
    // Searches the whole scene, because a thrown coin need not be a child of the machine.
    std::vector<SlotObject*> Coins() { return scene().FindObjectsOfType<SlotObject>(); }

    // The body's lowest point, taken as the root's height less the body radius: a root at y = 3
    // with a radius of 2 gives 1. Coins must end up under this height.
    float MachineBottom() const {
        return parts.root->transform().Position().y - game::MachineData::Load().bodyRadius;
    }

    // Belongs to the scene's object; the pointer is good from SetUp until TearDown resets the
    // engine.
    Level* level = nullptr;
    game::MachineParts parts;
};

// The layer counts are asserted equal first, because the loop uses one index for the data and for
// the built layers. Only layer 0 may be active, while each layer, showing or not, carries a full
// set of knives.
TEST_F(MachineInLevel, BuildsRingsOfLockedSlotsWithTheFirstRingShowing) {
    const game::MachineData data = game::MachineData::Load();
    ASSERT_EQ(parts.unlock->layers.size(), data.layers.size());
    for (std::size_t l = 0; l < data.layers.size(); ++l) {
        EXPECT_EQ(parts.unlock->layers[l]->slots.size(), static_cast<std::size_t>(data.layers[l].slots));
        EXPECT_EQ(parts.unlock->layers[l]->layerHolder->ActiveSelf(), l == 0);
        EXPECT_EQ(parts.unlock->layerKnifes2[l].LayerKnifeDatas.size(), data.knives.size());
    }
    // The data holds at least three knives, yet one is found, since the others are inactive. It
    // must be the same object that the unlock component reports as current.
    const auto shownKnives = parts.root->GetComponentsInChildren<Gameplay::MainSlotMachine::MachineKnife>();
    ASSERT_EQ(shownKnives.size(), 1u);
    EXPECT_EQ(shownKnives[0], parts.unlock->CurrentActiveKnife());
    // Coins are looked up by template name, so a coin type whose name has no registered prefab
    // could not be made.
    for (const auto& type : data.coinTypes) {
        EXPECT_NE(engine::PrefabRegistry::Find(game::CoinTemplateName(type.name)), nullptr) << type.name;
    }
    EXPECT_EQ(parts.coinTypes->CurrentCoinObjectData()->incomeLevel, 1);
}

// Looks at direct children only and returns the first match, or null when there is none. Deeper
// objects are reached one level at a time, as with "Turbo Feedback", then "Turbo Label", then
// "Turbo Badge".
const engine::GameObject* ChildNamed(const engine::GameObject& parent, std::string_view name) {
    for (const engine::Transform* child : parent.transform().Children()) {
        if (child->gameObject().Name() == name) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

// Goes through the slots of the hidden rings too, so a padlock built wrongly on a later ring fails
// here before a player could unlock that ring.
TEST_F(MachineInLevel, LockedSlotsShowAnUprightPadlockUntilBought) {
    std::vector<Slot*> slots = Slots();
    for (Slot* slot : slots) {
        SCOPED_TRACE(slot->transform().Position().x);
        ASSERT_EQ(slot->lockedObjects.size(), 1u);
        const engine::GameObject* padlock = ChildNamed(*slot->lockedObjects[0], "Padlock");
        ASSERT_NE(padlock, nullptr);
        for (const char* part : {"Body", "Shackle", "Keyhole"}) {
            const engine::GameObject* piece = ChildNamed(*padlock, part);
            ASSERT_NE(piece, nullptr) << part;
            EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr) << part;
        }
        // The slots point every way round the rings; their locks all stand upright on screen.
        const glm::vec3 up = padlock->transform().Up();
        // With x near 0 and y near 1, nothing is left for z in a unit vector, so these two checks
        // settle the direction.
        EXPECT_NEAR(up.x, 0.f, 1e-4f);
        EXPECT_NEAR(up.y, 1.f, 1e-4f);
        // The lock object's own flag is compared, not its visibility, because slots on hidden
        // rings are never visible in the hierarchy.
        EXPECT_EQ(slot->lockedObjects[0]->ActiveSelf(), !slot->IsUnlocked());
    }
    // UnlockSlot takes no argument, so the test has to work out beforehand which slot it will
    // open: the first locked one in the first ring's order.
    Slot* locked = nullptr;
    for (const engine::Ref<Slot>& slot : parts.unlock->layers[0]->slots) {
        if (!slot->IsUnlocked()) {
            locked = slot.Get();
            break;
        }
    }
    ASSERT_NE(locked, nullptr) << "the first ring starts with a slot to buy";
    // ActiveInHierarchy also demands that the parents are active, so this proves the lock can be
    // seen, and later that its unlocked look has replaced it.
    EXPECT_TRUE(locked->lockedObjects[0]->ActiveInHierarchy());
    parts.unlock->UnlockSlot();
    EXPECT_FALSE(locked->lockedObjects[0]->ActiveInHierarchy()) << "a bought slot loses its padlock";
    EXPECT_TRUE(locked->unlockedObjects[0]->ActiveInHierarchy());
}

TEST_F(MachineInLevel, UnlockedSlotsThrowCoinsThatFlyOutAndFallBelowTheMachine) {
    const game::MachineData data = game::MachineData::Load();
    // Counted from the built slots and then compared with the data, so the coin count further down
    // rests on what the machine really holds.
    int unlocked = 0;
    for (const Slot* slot : Slots()) {
        unlocked += slot->IsUnlocked() ? 1 : 0;
    }
    EXPECT_EQ(unlocked, data.withoutUpgrades.slots);
    StepSeconds(2.f);
    EXPECT_TRUE(Coins().empty()) << "nothing turns before the level starts";

    LevelManager::OnLevelStart.Raise(*level);
    // Two turns: every unlocked slot arms on the first pass and throws on the second.
    StepSeconds(2.f * 360.f / data.withoutUpgrades.rotationSpeed + 0.2f);
    const std::vector<SlotObject*> thrown = Coins();
    EXPECT_EQ(static_cast<int>(thrown.size()), unlocked);

    // The coins found before this wait are used after it, so none of them may be destroyed while
    // it falls.
    StepSeconds(1.5f);
    for (const SlotObject* coin : thrown) {
        EXPECT_TRUE(coin->gameObject().Name().starts_with("Coin - "));
        EXPECT_FLOAT_EQ(coin->Value(), data.coinTypes.front().value);
        EXPECT_LT(coin->transform().Position().y, MachineBottom()) << "it fell below the machine";
        // The coins fly in one plane; a drift in z would carry them past the colliders they are
        // meant to meet.
        EXPECT_FLOAT_EQ(coin->transform().Position().z, data.objectsRestrictZPos);
        EXPECT_LT(coin->GetRigidbody()->Velocity().y, -5.f);
    }
}

TEST_F(MachineInLevel, CoinsAreDrawnLargerUntilTheFunnelDropsThem) {
    const game::MachineData data = game::MachineData::Load();
    LevelManager::OnLevelStart.Raise(*level);
    // One turn takes 360 / rotationSpeed seconds. At a speed of 120 degrees a second, two turns
    // take 6 seconds, and the extra 0.2 lets the last slot finish its throw.
    StepSeconds(2.f * 360.f / data.withoutUpgrades.rotationSpeed + 0.2f);
    ASSERT_FALSE(Coins().empty());
    // The vector from Coins() is a temporary, but it holds pointers, so the reference is to the
    // coin itself and stays good after the vector is gone.
    SlotObject& coin = *Coins().front();
    const engine::GameObject* picture = ChildNamed(coin.gameObject(), "Mesh");
    ASSERT_NE(picture, nullptr);
    // The scale is a diameter, hence the factor of two: a pictureRadius of 0.2 is drawn at a scale
    // of 0.4.
    EXPECT_FLOAT_EQ(picture->transform().LocalScale().x, 2.f * data.coin.pictureRadius);
    EXPECT_GT(data.coin.pictureRadius, data.coin.radius) << "heaped coins read bigger than their bodies";

    // Dropped at the place where it already is, so the change looked for below is the drawn size
    // and not a move.
    coin.Drop(coin.transform().Position());
    Step();
    EXPECT_FLOAT_EQ(picture->transform().LocalScale().x, 2.f * data.coin.radius)
        << "below the funnel a coin is drawn at its body's size, among the doors";
}

// A finger's tap gets a ripple where it left the screen, a squashed hub, a tick and a light haptic at
// once, and the turbo badge for as long as turbo lasts; an automatic tap only squashes the hub.
TEST_F(MachineInLevel, ATurboTapIsAnsweredAtOnceAndItsBadgeLastsWithTurbo) {
    const game::MachineData data = game::MachineData::Load();
    // The level built in SetUp has no AudioManager, so the tick could not be heard without this
    // one. Both switches are then saved as on, which keeps the result independent of their
    // defaults.
    auto& audio = scene().CreateObject("AudioManager").AddComponent<Controllers::AudioManager>();
    audio.audioList = game::StudioSounds::AudioList({});
    Keystone::Scripts::Data::Management::DataManager::Save("audio-settings", true);
    Keystone::Scripts::Data::Management::DataManager::Save("haptic-settings", true);
    LevelManager::OnLevelStart.Raise(*level);
    Step();
    const engine::GameObject* feedback = ChildNamed(*parts.root, "Turbo Feedback");
    ASSERT_NE(feedback, nullptr);
    const engine::GameObject* ripple = ChildNamed(*feedback, "Ripple");
    const engine::GameObject* label = ChildNamed(*feedback, "Turbo Label");
    ASSERT_NE(ripple, nullptr);
    ASSERT_NE(label, nullptr);
    const engine::GameObject* badge = ChildNamed(*label, "Turbo Badge");
    ASSERT_NE(badge, nullptr);
    const engine::GameObject* hub = ChildNamed(*parts.root, "Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(ripple->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());

    // Sounds and haptics from starting the level are cleared here, so the counts below belong to
    // the taps alone.
    engine::NullAudioDevice& recorder = *engine::AudioSystem::Recorder();
    recorder.ClearPlayed();
    engine::Haptics::ClearPlayed();
    // Reads the recorder anew on each call and counts one clip name, so other sounds do not
    // disturb the result.
    const auto ticks = [&] {
        return std::count_if(recorder.Played().begin(), recorder.Played().end(),
                             [](const auto& sound) { return sound.clip == "TurboTick"; });
    };
    const auto haptics = [] {
        const auto& played = engine::Haptics::Played();
        return std::count(played.begin(), played.end(), engine::HapticPreset::LightImpact);
    };
    // Down and up are sent in separate frames, as a real finger would do it; the ripple belongs to
    // the release.
    engine::Input::PushDown({400.f, 600.f});
    Step();
    engine::Input::PushUp({400.f, 600.f});
    Step();
    EXPECT_TRUE(ripple->ActiveSelf());
    // The anchored position is in canvas units and the touch in pixels, so it is multiplied by the
    // canvas scale: at a scale of 0.5, an anchored x of 800 is pixel 400. The cast is needed
    // because Of takes a non-const object, and the position is only read.
    const glm::vec2 at = engine::RectTransform::Of(const_cast<engine::GameObject&>(*ripple)).AnchoredPosition();
    const float scale = feedback->GetComponent<engine::Canvas>()->ScaleFactor();
    EXPECT_NEAR(at.x * scale, 400.f, 1.f);
    EXPECT_NEAR(at.y * scale, 600.f, 1.f);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_GT(hub->transform().LocalScale().x, 1.f);
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(haptics(), 1);

    // The two waits add up to 1.2 times tapSpeedTime. With a tapSpeedTime of 1 second, the first
    // look is at about 0.8, when the ripple and squash are over but turbo is not, and the second
    // at about 1.2, after turbo has ended.
    StepSeconds(data.tapSpeedTime * 0.8f);
    EXPECT_FALSE(ripple->ActiveSelf());
    EXPECT_FLOAT_EQ(hub->transform().LocalScale().x, 1.f);
    EXPECT_TRUE(badge->ActiveSelf()) << "turbo still runs";
    StepSeconds(data.tapSpeedTime * 0.4f);
    EXPECT_FALSE(badge->ActiveSelf()) << "turbo is over";

    // Switched off before the automatic tap, so the finger tap that follows shows the tick and the
    // haptic parting: the ticks go from 1 to 2 while the haptics stay at 1.
    Keystone::Scripts::Data::Management::DataManager::Save("haptic-settings", false);
    parts.tapControl->AutoClick();
    Step();
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_GT(hub->transform().LocalScale().x, 1.f);
    EXPECT_FALSE(ripple->ActiveSelf()) << "no finger, no ripple";
    EXPECT_EQ(ticks(), 1);
    engine::Input::PushDown({400.f, 600.f});
    Step();
    engine::Input::PushUp({400.f, 600.f});
    Step();
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(haptics(), 1) << "the vibration switch is off";
}

TEST_F(MachineInLevel, TapsGiveTurboAndMoreCoins) {
    const game::MachineData data = game::MachineData::Load();
    LevelManager::OnLevelStart.Raise(*level);
    const float seconds = 10.f;
    // Twenty taps, one each half second for ten seconds. Here down and up are queued in the same
    // frame, so a tap shorter than a frame has to count as well.
    for (int i = 0; i < static_cast<int>(seconds / 0.5f); ++i) {
        engine::Input::PushDown({270.f, 480.f});
        engine::Input::PushUp({270.f, 480.f});
        StepSeconds(0.5f);
    }
    EXPECT_TRUE(parts.unlock->CurrentActiveKnife()->trailRenderer->Emitting())
        << "turbo shows the knife's trail";
    // Without taps the machine turns 3.3 times in ten seconds, so no slot could throw more than 3 coins.
    const float turns = seconds * data.withoutUpgrades.rotationSpeed * data.turboSpeedMultiplier / 360.f;
    // One turn is taken off for arming the slots and one as slack. With 3 slots, a speed of 120
    // and a multiplier of 2, the machine turns 10 * 120 * 2 / 360 = 6.67 times, so at least 14
    // coins are needed, more than the 9 possible without turbo.
    EXPECT_GE(static_cast<float>(Coins().size()),
              static_cast<float>(data.withoutUpgrades.slots) * (turns - 2.f));
}

} // namespace
