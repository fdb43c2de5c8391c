/*
 * Checks the haptic pulses and the bursts of chips that answer coins at a door. The fixture wires
 * one door and its DoorFeedback by hand, and the tests call CatchDoor and DecreaseValue directly
 * in place of coins that collide. Pulses are read from the haptics recorder and chips as children
 * of a holder object. Both effects are spaced out in time, so the steps between hits are part of
 * what is tested.
 */
#include "content/gameplay/stage/DoorFeedback.h"

#include "framework/data/DataManager.h"
#include "content/gameplay/PhysicsLayers.h"
#include "gameplay/stage/DoorActionController.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Haptics.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using Controllers::Door::ArithmeticActionType;
using Controllers::Door::DoorActionController;
using DataManager = Keystone::Scripts::Data::Management::DataManager;

// One door with its feedback; the chips go under a holder of their own.
class DoorFeedbackTest : public engine::test::SceneFixture {
protected:
    // The store, the layer names and the clean haptics record are in place before objects are
    // made. The door's and the feedback's references are filled in before EndBuild, so they are
    // set by the time the first step runs the components.
    DoorFeedbackTest() {
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        game::NamePhysicsLayers();
        engine::Haptics::Reset();
        scene().BeginBuild();
        chips = &scene().CreateObject("Chips");
        engine::GameObject& object = scene().CreateObject("Door");
        door = &object.AddComponent<DoorActionController>();
        door->container = object;
        door->targetObject = object.AddChild("Panel").AddComponent<engine::MeshRenderer>();
        door->countField = object.AddChild("Holder").AddChild("Count").AddComponent<engine::Text>();
        feedback = &object.AddComponent<game::DoorFeedback>();
        feedback->door = *door;
        feedback->chipParent = *chips;
        scene().EndBuild();
        Step(1);
    }
    // The store goes last, after the reset has removed the objects that might still use it.
    ~DoorFeedbackTest() override {
        engine::Haptics::Reset();
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // Counts haptics of any kind since the last clear, so a stray pulse from elsewhere would show
    // up too.
    int Pulses() const { return static_cast<int>(engine::Haptics::Played().size()); }
    // Chips that have faded are no longer children of the holder, so this is the number alive now.
    int Chips() const { return static_cast<int>(chips->transform().ChildCount()); }

    engine::GameObject* chips = nullptr;
    DoorActionController* door = nullptr;
    game::DoorFeedback* feedback = nullptr;
};

TEST_F(DoorFeedbackTest, LargeCopiesPulseOnlyWithTheSwitchOnAndSpacedOut) {
    struct Case {
        const char* name;
        bool vibration;
        ArithmeticActionType sign;
        int number;
        int pulses; // after three hits, two of them within the pulse spacing
    };
    const Case cases[] = {
        {"times 4 with the switch on", true, ArithmeticActionType::Times, 4, 2},
        {"times 4 with the switch off", false, ArithmeticActionType::Times, 4, 0},
        {"plus 1 copies too few", true, ArithmeticActionType::Plus, 1, 0},
        {"a minus door swallows", true, ArithmeticActionType::Minus, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pulses of the previous case are dropped here; the one-second wait at the end of the loop
        // does the same for its spacing.
        engine::Haptics::ClearPlayed();
        DataManager::Save<bool>("haptic-settings", c.vibration);
        door->SetAction(c.sign);
        // Set after SetAction so that the case's number is the one that stands.
        door->value = c.number;
        // A minus door is hit by taking from its value, any other by catching a coin. The copy
        // count that CatchDoor fills in is not looked at.
        const auto hit = [&] {
            if (c.sign == ArithmeticActionType::Minus) {
                door->DecreaseValue();
            } else {
                int copies = 0;
                door->CatchDoor(copies);
            }
        };
        // The hits come at 0, at 0.1 and at 0.15 + hapticInterval seconds. The second falls inside
        // the spacing and stays silent, while the third is past it, so a large copy gives 2 pulses
        // and not 3.
        hit();
        StepSeconds(0.1f);
        hit();
        StepSeconds(feedback->hapticInterval + 0.05f);
        hit();
        EXPECT_EQ(Pulses(), c.pulses);
        // Guards back(), which must not be called on an empty list.
        if (c.pulses > 0) {
            EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPreset::RigidImpact);
        }
        StepSeconds(1.f);
    }
}

TEST_F(DoorFeedbackTest, AStreamOfCoinsBurstsOnceASpacingButAUsedUpDoorAlwaysBursts) {
    door->SetAction(ArithmeticActionType::Plus);
    int copies = 0;
    door->CatchDoor(copies);
    // Read without a step in between, so the burst has to be made within the call itself.
    const int first = Chips();
    EXPECT_GT(first, 0);
    door->CatchDoor(copies);
    EXPECT_EQ(Chips(), first) << "a second coin within the spacing adds no burst";
    StepSeconds(1.f);
    EXPECT_EQ(Chips(), 0) << "the chips fade away";

    door->SetAction(ArithmeticActionType::Minus);
    // With a value of 2, the first decrease leaves 1 and the second uses the door up. No time
    // passes between them, so the second burst appears despite the spacing.
    door->value = 2;
    door->DecreaseValue();
    const int swallowed = Chips();
    EXPECT_GT(swallowed, 0);
    door->DecreaseValue();
    EXPECT_GT(Chips(), swallowed) << "the last coin a minus door takes bursts it at once";
    EXPECT_FALSE(door->gameObject().ActiveSelf());
}

} // namespace
} // namespace game_test
