/*
 * Checks how unlocking slots and raising the speed level change which layers, slots and knives a
 * machine shows. Each test builds a machine from a list of slot counts and knife levels per layer,
 * drives it through the unlock controller, the upgrade event or the turbo mode, and compares the
 * visible state after each step. The two inputs meet in the knife: the speed level chooses among
 * the knives of the current layer, so opening a layer can change the knife without any speed
 * upgrade.
 */
#include "tests/gameplay/MachineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace gameplay_test {
namespace {

class MachineUnlock : public MachineFixture {
protected:
    // (layer, slot) of every unlocked slot, in the order of layers and slots.
    std::vector<std::pair<int, int>> UnlockedSlots() const {
        std::vector<std::pair<int, int>> found;
        for (std::size_t l = 0; l < slots.size(); ++l) {
            for (std::size_t s = 0; s < slots[l].size(); ++s) {
                if (slots[l][s]->IsUnlocked()) {
                    found.emplace_back(static_cast<int>(l), static_cast<int>(s));
                }
            }
        }
        return found;
    }
    bool Shown(const MachineKnife* knife) const { return knife->gameObject().ActiveSelf(); }
    // Flattens the knives layer by layer: with three knives in each of two layers, knives[1][2] is
    // element 5.
    std::vector<bool> KnivesShown() const {
        std::vector<bool> shown;
        for (const auto& layerKnives : knives) {
            for (const MachineKnife* knife : layerKnives) {
                shown.push_back(Shown(knife));
            }
        }
        return shown;
    }
};

TEST_F(MachineUnlock, UnlocksSlotsInOrderAcrossLayersAndAnnouncesEachLayerOnce) {
    BuildMachine({.slotsPerLayer = {2, 3, 1}, .knifeSpeedLevels = {}});
    std::vector<int> announced;
    engine::Subscription s = unlock->OnLayerUnlock.Add([&](int layer) { announced.push_back(layer); });

    EXPECT_TRUE(layers[0]->IsLayerUnlocked());
    EXPECT_FALSE(layers[1]->IsLayerUnlocked());
    EXPECT_FALSE(layers[1]->layerHolder->ActiveSelf());
    EXPECT_TRUE(UnlockedSlots().empty()) << "all slots start locked";

    // (slots unlocked after the call, layers announced so far, current layer)
    struct Row {
        std::vector<std::pair<int, int>> unlocked;
        std::vector<int> announced;
        int layerLevel;
    };
    // The third call finds both slots of layer 1 taken, so that one call opens layer 2, announces
    // it and unlocks its first slot. Announced layers and the layer level count from 1, while the
    // pairs count from 0, so slot {1, 0} goes with announcement 2.
    const std::vector<Row> rows = {
        {{{0, 0}}, {}, 1},
        {{{0, 0}, {0, 1}}, {}, 1},
        {{{0, 0}, {0, 1}, {1, 0}}, {2}, 2},
        {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {2}, 2},
        {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}, {2}, 2},
        {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}, {2, 3}, 3},
        // Everything is unlocked: nothing changes any more.
        {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}, {2, 3}, 3},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        unlock->UnlockSlot();
        EXPECT_EQ(UnlockedSlots(), rows[i].unlocked);
        EXPECT_EQ(announced, rows[i].announced);
        EXPECT_EQ(unlock->CurrentLayerLevel(), rows[i].layerLevel);
        // A layer level of 2 means that holders 0 and 1 are active and holder 2 is still hidden.
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(layers[static_cast<std::size_t>(l)]->layerHolder->ActiveSelf(), l < rows[i].layerLevel);
        }
    }
    EXPECT_TRUE(unlock->IsAllSlotsUnlocked());
}

TEST_F(MachineUnlock, SlotShowsItsLockedOrUnlockedLookAndAFullLayerReportsIt) {
    BuildMachine({.slotsPerLayer = {2, 0}, .knifeSpeedLevels = {}});
    Slot& first = *slots[0][0];
    EXPECT_TRUE(first.lockedObjects[0]->ActiveSelf());
    EXPECT_FALSE(first.unlockedObjects[0]->ActiveSelf());
    EXPECT_FALSE(layers[0]->IsAllLayerSlotsUnlocked());
    EXPECT_TRUE(layers[1]->IsAllLayerSlotsUnlocked()) << "an empty layer counts as full";
    EXPECT_FALSE(layers[1]->TryAndUnlockSlot()) << "a locked layer unlocks nothing";

    // Two calls fill the two slots of layer 1, after which the layer itself refuses a further
    // unlock.
    unlock->UnlockSlot();
    unlock->UnlockSlot();
    EXPECT_FALSE(first.lockedObjects[0]->ActiveSelf());
    EXPECT_TRUE(first.unlockedObjects[0]->ActiveSelf());
    EXPECT_TRUE(layers[0]->IsAllLayerSlotsUnlocked());
    EXPECT_FALSE(layers[0]->TryAndUnlockSlot());
}

TEST_F(MachineUnlock, SpeedLevelSelectsTheLastKnifeItHasReachedAndAnnouncesNewOnes) {
    BuildMachine({.slotsPerLayer = {1, 1}, .knifeSpeedLevels = {{1, 3, 5}, {1, 3, 5}}});
    // Emptied first, so that a later "New Knife" can only come from an announcement made during
    // the test.
    panel->infoText->SetText("");
    // At start the level-1 knife of layer 1 is shown, without an announcement.
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[0][0]);
    EXPECT_EQ(KnivesShown(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_FALSE(panel->gameObject().ActiveSelf());

    unlock->OnSpeedLevelUpgrade(3, false);
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[0][1]);
    EXPECT_EQ(KnivesShown(), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(panel->infoText->GetText(), "New Knife");

    // Panel and text are put back by hand, since the announcement for level 3 would otherwise
    // still show and hide whether level 4 made one of its own.
    panel->gameObject().SetActive(false);
    panel->infoText->SetText("");
    unlock->OnSpeedLevelUpgrade(4, false);
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[0][1]) << "level 4 still uses the level-3 knife";
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "and announces nothing";
    EXPECT_EQ(panel->infoText->GetText(), "");

    // The second argument marks a selection made at start-up: the knife changes as usual, but the
    // panel stays closed.
    unlock->OnSpeedLevelUpgrade(5, true);
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[0][2]);
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "start-up selections are not announced";

    // Reaching layer 2 swaps in that layer's knife of the same speed level.
    unlock->UnlockSlot();
    // The first call takes the only slot of layer 1, so this second one has to open layer 2. The
    // speed level is still 5, which moves the choice from knives[0][2] to knives[1][2].
    unlock->UnlockSlot();
    EXPECT_EQ(unlock->CurrentLayerLevel(), 2);
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[1][2]);
    EXPECT_EQ(KnivesShown(), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(MachineUnlock, NewLayerWithoutTheCurrentSpeedLevelHidesEveryKnifeUntilTheNextUpgrade) {
    // The speed level is still 1 when layer 2 opens, and its knives begin at level 2, so none
    // fits. The knife of layer 1 must not stay visible in its place.
    BuildMachine({.slotsPerLayer = {1, 1}, .knifeSpeedLevels = {{1, 3}, {2, 4}}});
    unlock->UnlockSlot();
    unlock->UnlockSlot();
    EXPECT_EQ(unlock->CurrentLayerLevel(), 2);
    EXPECT_EQ(KnivesShown(), (std::vector<bool>{false, false, false, false}));

    // Level 2 reaches the first knife of layer 2, which is element 2 of the flattened list.
    unlock->OnSpeedLevelUpgrade(2, false);
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[1][0]);
    EXPECT_EQ(KnivesShown(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(MachineUnlock, FollowsTheSpeedUpgradeEventOfTheUpgradeController) {
    BuildMachine({.slotsPerLayer = {1}, .knifeSpeedLevels = {{1, 3, 5}}});
    // Level 6 lies beyond the last knife, so the level-5 one is chosen. The call goes through the
    // event to prove that the controller listens to it.
    upgrades->SpeedUpgradeEvent.Raise(6, false);
    EXPECT_EQ(unlock->CurrentActiveKnife(), knives[0][2]);
    EXPECT_EQ(panel->infoText->GetText(), "New Knife");
}

TEST_F(MachineUnlock, TurboShowsTheTrailOfTheCurrentKnifeAndHalvesItsTimeWhenOff) {
    BuildMachine({.slotsPerLayer = {1}, .knifeSpeedLevels = {{1}}});
    engine::TrailRenderer& trail = *knives[0][0]->trailRenderer;
    EXPECT_FALSE(trail.Emitting());
    EXPECT_FLOAT_EQ(trail.Time(), 0.2f);

    rotation->ActivateSpeedMode();
    EXPECT_TRUE(trail.Emitting());
    EXPECT_FLOAT_EQ(trail.Time(), 0.4f);
    EXPECT_FLOAT_EQ(rotation->CurrentSpeedMultiplier(), 2.f);

    // Switching off must bring back the starting values: a trail time of 0.2, half of the 0.4 used
    // in turbo, and a multiplier of 1.
    rotation->DeActiveSpeedMode();
    EXPECT_FALSE(trail.Emitting());
    EXPECT_FLOAT_EQ(trail.Time(), 0.2f);
    EXPECT_FLOAT_EQ(rotation->CurrentSpeedMultiplier(), 1.f);
}

} // namespace
} // namespace gameplay_test
