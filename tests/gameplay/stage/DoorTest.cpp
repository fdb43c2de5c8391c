/*
 * Builds groups of doors in a scene and checks how a door gets its sign, number, layer, colour and
 * icon, and what coin hits do to it. Starting a level on the group deals signs to its doors; after
 * that a door keeps its own value and shows it in its label. Tests about a single door skip the
 * dealing and set its sign or value directly. Time passes only through stepped frames, which the
 * bounce and glide tests count in fortieths of a second.
 */
#include "gameplay/stage/DoorController.h"
#include "gameplay/stage/DoorMoveController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "tests/gameplay/CoinFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <map>
#include <set>

namespace gameplay_test {
namespace {

using Controllers::Door::ArithmeticActionType;
using Controllers::Door::DoorActionController;
using Controllers::Door::DoorController;
using Controllers::Door::DoorMoveController;

class Doors : public CoinFixture {
protected:
    // A door group of `count` doors, each with a panel, a count label under a holder, and sign icons.
    DoorController& Group(int count, bool moving = false) {
        engine::GameObject& root = Build("Doors", [&](engine::GameObject& group) {
            auto& controller = group.AddComponent<DoorController>();
            for (int i = 0; i < count; ++i) {
                engine::GameObject& door = group.AddChild("Door " + std::to_string(i));
                door.transform().SetLocalPosition({static_cast<float>(i) * 2.f, 0.f, 0.f});
                auto& action = door.AddComponent<DoorActionController>();
                // The container is the same object that carries the controller, so hiding a door
                // at zero deactivates the controller's own object. Direct calls still reach it
                // then, which is how SetAction brings a hidden door back.
                action.container = door;
                engine::GameObject& panel = door.AddChild("Panel");
                panel.SetTag("Bonus Door");
                action.targetObject = panel.AddComponent<engine::MeshRenderer>();
                // The bounce scales the label's parent. The holder gives it one of its own;
                // without it the scale would land on the whole door.
                action.countField = door.AddChild("Holder").AddChild("Count").AddComponent<engine::Text>();
                action.plusField = door.AddChild("+").AddComponent<engine::Text>();
                action.timesField = door.AddChild("x").AddComponent<engine::Text>();
                action.minusField = door.AddChild("-").AddComponent<engine::Text>();
                action.divineField = door.AddChild("/").AddComponent<engine::Text>();
                auto& mover = door.AddComponent<DoorMoveController>();
                // This is an end point in the parent's space, not an offset: door 1 rests at (2,
                // 0, 0) and gets (2, 1, 0).
                mover.direction = door.transform().LocalPosition() + glm::vec3(0.f, 1.f, 0.f);
                mover.speed = 0.5f;
                // With moving set, even doors glide and odd ones stay locked, so a group of two
                // has one of each. Without it the whole group is locked.
                mover.isLock = !moving || i % 2 == 1;
                controller.doorActionControllers.push_back(action);
            }
        });
        return *root.GetComponent<DoorController>();
    }
    // Keeps the order of the list, because the deck test cuts the result into fours by position:
    // doors 0 to 3, then 4 to 7.
    static std::vector<ArithmeticActionType> Signs(const DoorController& group) {
        std::vector<ArithmeticActionType> signs;
        for (const auto& door : group.doorActionControllers) {
            signs.push_back(door->arithmeticActionType);
        }
        return signs;
    }
};

TEST_F(Doors, EveryFourDoorsHoldTwoMinusOnePlusOneTimesAndTheFifthComesFromANewDeck) {
    DoorController& group = Group(8);
    // One round proves little: two separately and fairly shuffled decks agree on their first sign
    // in 0.5 * 0.5 + 0.25 * 0.25 + 0.25 * 0.25 = 37.5% of deals. Over 40 rounds, agreement every
    // time by chance is practically impossible.
    int fifthDiffersFromFirst = 0;
    for (int round = 0; round < 40; ++round) {
        group.LevelStart(*levelInfo);
        const auto signs = Signs(group);
        for (int deck = 0; deck < 2; ++deck) {
            std::multiset<ArithmeticActionType> held(signs.begin() + deck * 4, signs.begin() + deck * 4 + 4);
            // The multiset ignores the order of the deal but still counts both Minus signs. The
            // extra parentheses keep the macro from splitting its arguments at the commas inside
            // the braces.
            EXPECT_EQ(held, (std::multiset{ArithmeticActionType::Minus, ArithmeticActionType::Minus,
                                           ArithmeticActionType::Plus, ArithmeticActionType::Times}));
        }
        fifthDiffersFromFirst += signs[4] != signs[0] ? 1 : 0;
    }
    EXPECT_GT(fifthDiffersFromFirst, 0) << "without a reshuffle the fifth door would repeat the first";
}

TEST_F(Doors, NumbersAndLayersFollowTheSignAndNegativeNumbersTheLevel) {
    DoorController& group = Group(1);
    DoorActionController& door = *group.doorActionControllers[0];
    struct Case {
        ArithmeticActionType sign;
        int level;
        int low;
        int high; // inclusive
        const char* layer;
    };
    // Low and high are the exact ends of a range. Minus spans four numbers from the level up, so
    // level 10 gives 10 to 13; Divine spans two, so level 5 gives 5 and 6. Times still gives 2 to
    // 4 at level 7.
    for (const Case c : {Case{ArithmeticActionType::Plus, 1, 1, 3, "PositiveDoor"},
                         Case{ArithmeticActionType::Times, 7, 2, 4, "PositiveDoor"},
                         Case{ArithmeticActionType::Minus, 1, 1, 4, "NegativeDoor"},
                         Case{ArithmeticActionType::Minus, 10, 10, 13, "NegativeDoor"},
                         Case{ArithmeticActionType::Divine, 5, 5, 6, "NegativeDoor"},
                         // The last level number there is: the ranges end at it, as wide as ever.
                         Case{ArithmeticActionType::Minus, INT_MAX, INT_MAX - 4, INT_MAX - 1, "NegativeDoor"},
                         Case{ArithmeticActionType::Divine, INT_MAX, INT_MAX - 4, INT_MAX - 3, "NegativeDoor"}}) {
        // The door learns the level through LevelLoadComplete, so the number must be set before
        // that call and SetAction must come after it.
        levelInfo->levelNumber = c.level;
        door.LevelLoadComplete(*levelInfo);
        std::set<int> seen;
        // Enough draws to meet both ends of the range: with four equally likely numbers, missing a
        // given one 200 times has a chance of 0.75 to the power 200.
        for (int i = 0; i < 200; ++i) {
            door.SetAction(c.sign);
            seen.insert(door.value);
            EXPECT_EQ(door.countField->GetText(), std::to_string(door.value));
        }
        EXPECT_EQ(*seen.begin(), c.low) << static_cast<int>(c.sign) << " level " << c.level;
        EXPECT_EQ(*seen.rbegin(), c.high) << static_cast<int>(c.sign) << " level " << c.level;
        EXPECT_EQ(door.targetObject->gameObject().Layer(), engine::Physics::NameToLayer(c.layer));
        const std::map<ArithmeticActionType, engine::Ref<engine::Text>> icons = {
            {ArithmeticActionType::Plus, door.plusField}, {ArithmeticActionType::Times, door.timesField},
            {ArithmeticActionType::Minus, door.minusField}, {ArithmeticActionType::Divine, door.divineField}};
        // One door goes through all the cases in turn, so this also catches an icon left on from
        // the previous sign.
        for (const auto& [sign, icon] : icons) {
            EXPECT_EQ(icon->gameObject().ActiveSelf(), sign == c.sign);
        }
    }
    EXPECT_THROW(door.DecideLogic(static_cast<ArithmeticActionType>(7)), std::out_of_range);
}

TEST_F(Doors, ColourFollowsTheSign) {
    DoorActionController& door = *Group(1).doorActionControllers[0];
    door.SetAction(ArithmeticActionType::Times);
    EXPECT_EQ(door.targetObject->SharedMaterial()->Color(), door.multiplyColor);
    door.SetAction(ArithmeticActionType::Minus);
    EXPECT_EQ(door.targetObject->SharedMaterial()->Color(), door.minusColor);
}

TEST_F(Doors, MinusDoorSwallowsItsNumberOfCoinsThenHides) {
    DoorActionController& door = *Group(1).doorActionControllers[0];
    // Written straight to the field, past the random draw, to make the countdown known: 2, 1, 0,
    // and then 0 again instead of a negative number.
    door.value = 2;
    door.DecreaseValue();
    EXPECT_TRUE(door.container->ActiveSelf());
    EXPECT_EQ(door.countField->GetText(), "1");
    door.DecreaseValue();
    EXPECT_EQ(door.value, 0);
    EXPECT_FALSE(door.container->ActiveSelf()) << "hidden at zero";
    door.DecreaseValue();
    EXPECT_EQ(door.value, 0);
    door.SetAction(ArithmeticActionType::Minus);
    EXPECT_TRUE(door.container->ActiveSelf()) << "the next dealing shows it again";
}

TEST_F(Doors, TwoHitsWithinABounceBounceOnce) {
    const struct {
        const char* name;
        int secondHitAfterFrames; // of 1/40 s: on the way up, on the way down
    } cases[] = {{"rising", 1}, {"falling", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new door for each case, so no bounce left from the case before can affect this one.
        DoorActionController& door = *Group(1).doorActionControllers[0];
        door.value = 3;
        engine::Transform& holder = *door.countField->transform().Parent();
        const float rest = holder.LocalScale().x;
        int value = 0;
        door.CatchDoor(value);
        EXPECT_EQ(value, 3);
        float peak = rest;
        // Four frames are 0.1 s, the whole bounce: up for the first half and down for the second,
        // so hits after frames 1 and 3 fall on either side of the peak.
        for (int frame = 1; frame <= 4; ++frame) {
            Step();
            peak = std::max(peak, holder.LocalScale().x);
            if (frame == c.secondHitAfterFrames) {
                door.CatchDoor(value);
            }
        }
        EXPECT_NEAR(peak, rest * 1.2f, 1e-4f) << "the label grows to its peak";
        EXPECT_FALSE(engine::Tweens::IsTweening(holder.gameObject())) << "the second hit did not restart it";
        EXPECT_NEAR(holder.LocalScale().x, rest, 1e-5f);
    }
}

TEST_F(Doors, UnlockedDoorsGlideThereAndBackWhileLockedOnesStay) {
    DoorController& group = Group(2, true);
    group.LevelStart(*levelInfo);
    const engine::Transform& moving = group.doorActionControllers[0]->transform();
    const engine::Transform& locked = group.doorActionControllers[1]->transform();
    // Highest and lowest y over a stretch of frames.
    const auto span = [&](float seconds) {
        // Starts inside out, so the first frame replaces both ends.
        std::pair<float, float> range{1e9f, -1e9f};
        for (float t = 0.f; t < seconds; t += 1.f / 40.f) {
            Step();
            range.first = std::min(range.first, moving.LocalPosition().y);
            range.second = std::max(range.second, moving.LocalPosition().y);
        }
        return range;
    };
    // A leg takes half a second, so the door turns at 0.5, 1.0 and 1.5 s. The three windows end at
    // 0.7, 1.3 and 1.9 s and hold one turn each.
    EXPECT_NEAR(span(0.7f).second, 1.f, 1e-4f) << "there";
    EXPECT_NEAR(span(0.6f).first, 0.f, 1e-4f) << "and back";
    EXPECT_NEAR(span(0.6f).second, 1.f, 1e-4f) << "and again";
    EXPECT_EQ(locked.LocalPosition(), glm::vec3(2.f, 0.f, 0.f));
}

} // namespace
} // namespace gameplay_test
