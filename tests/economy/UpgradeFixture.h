/*
 * Builds a small upgrade economy for tests: data records, money, a machine with slots and three
 * upgrade buttons, all created between one BeginBuild and EndBuild so that the components wake
 * fully wired. The order inside Build matters, because the upgrade controller is handed the
 * currency, unlock and rotation controllers made just before it. Rebuild destroys the recorded
 * root objects and builds again over the same store, which replaces the object pointers in the
 * fixture. Tests read the outcome from the slots, the texts, the journal of interstitial requests
 * and the list of upgrade events.
 */
#pragma once

#include "economy/PlayerUpgradeController.h"
#include "economy/UpgradeButton.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataController.h"
#include "gameplay/machine/MachineLayer.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "gameplay/machine/Slot.h"
#include "platform/core/Scene.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace economy_test {

// What happened, in order, across the buttons and the controller's events.
using Journal = std::vector<std::string>;

// An upgrade button that notes the interstitial request instead of asking the publisher.
class RecordingUpgradeButton : public UI::UpgradeButton {
public:
    // Not owned. The fixture's Button helper points it at the shared journal; while it is null a
    // request is dropped without a trace.
    Journal* journal = nullptr;

protected:
    void RequestInterstitial() override {
        if (journal) {
            journal->push_back("interstitial");
        }
    }
};

// Levels for the configured records. They count on a store without saved upgrades; after a save,
// the data controller prefers the stored levels, so on a Rebuild these values may have no effect.
struct UpgradeLevels {
    int slot = 1;
    int speed = 1;
    int income = 1;
};

// One upgrade button with its texts and faces, as the controller sees it.
struct ButtonParts {
    engine::Button* button = nullptr;
    RecordingUpgradeButton* upgrade = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* costText = nullptr;
    engine::Image* icon = nullptr;
};

// A scene with a memory store, the saved records, the money, a machine of one layer with `slotCount`
// slots and an upgrade controller wired to three buttons. Prices: slot 50 (+10 per level to 5, +25 to
// 10), speed 20 (+20 per level to 50), income 30 (+15 per level to 9, which is also the cap).
class UpgradeFixture : public engine::test::SceneFixture {
protected:
    // The same ids go into the records and into the controller's data id fields, and they match
    // the positions 0, 1 and 2 in BuildData. Change them together.
    static constexpr int kSlotId = 0;
    static constexpr int kSpeedId = 1;
    static constexpr int kIncomeId = 2;

    // The store has to be there before Build, because the data controller loads from it when it
    // wakes. A new memory store per fixture keeps saves from leaking between tests.
    UpgradeFixture() { engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>()); }
    ~UpgradeFixture() override {
        // The engine is reset while the store is still installed, since objects that are being
        // destroyed may still save to it.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // The data object comes before the currency object so that the currency controller can find
    // the loaded money record. The closing step gives the components one frame before the test
    // looks at them.
    void Build(UpgradeLevels levels, float money, int slotCount = 4) {
        scene().BeginBuild();
        BuildData(levels, money);
        engine::GameObject& currencyObject = scene().CreateObject("Currency");
        roots.push_back(&currencyObject);
        currency = &currencyObject.AddComponent<Keystone::Scripts::Currency::CurrencyController>();
        BuildMachine(slotCount);
        BuildController();
        scene().EndBuild();
        Step(1);
    }

    // The same scene built again over the same store: what a reload sees.
    void Rebuild(UpgradeLevels configured, float money, int slotCount = 4) {
        for (engine::GameObject* root : roots) {
            engine::Destroy(*root);
        }
        // The old root pointers must not survive, or a second Rebuild would destroy objects that
        // are already gone. The journal is not cleared, so interstitial entries from before the
        // reload stay in it.
        roots.clear();
        events.clear();
        // This frame lets the old objects go before new ones arrive. A scene that holds two data
        // controllers throws a singleton error.
        Step(1);
        Build(configured, money, slotCount);
    }

    // Asks the slots themselves rather than the record's level, so the count shows what really got
    // unlocked on the machine.
    int UnlockedSlots() const {
        int count = 0;
        for (const Gameplay::MainSlotMachine::Slot* slot : slots) {
            count += slot->IsUnlocked() ? 1 : 0;
        }
        return count;
    }

    // Gives the live record the controller works on, by reference. The records made in BuildData
    // are just the configured originals, and the data controller copies them.
    Storage::UpgradeData& Record(int id) { return controller->Record(id); }

    // These pointers are not owned. Build sets them, and they dangle from the moment the roots are
    // destroyed until the next Build.
    Keystone::Scripts::Currency::CurrencyController* currency = nullptr;
    Controllers::MachineUnlockController* unlock = nullptr;
    Controllers::MachineRotationController* rotation = nullptr;
    Controllers::PlayerUpgradeController* controller = nullptr;
    std::vector<Gameplay::MainSlotMachine::Slot*> slots;
    ButtonParts slotButton, speedButton, incomeButton;
    // Made once per fixture, so it stays the same sprite across a Rebuild and a test can compare
    // an icon with it.
    engine::SpritePtr slotInActive = engine::SpriteFactory::Circle(8);
    // Shared by the three buttons, so an entry does not tell which one asked.
    Journal journal;
    // The controller's upgrade events of the latest build.
    Journal events;
    // Holding these handles keeps the listeners attached. They are declared after events and so
    // are destroyed before the list the listeners write to.
    std::vector<engine::Subscription> eventSubscriptions;
    std::vector<engine::GameObject*> roots;

private:
    void BuildData(UpgradeLevels levels, float money) {
        engine::GameObject& object = scene().CreateObject("Data");
        roots.push_back(&object);
        auto& data = object.AddComponent<Keystone::Scripts::Data::Management::DataController>();
        auto moneyRecord = std::make_shared<Keystone::Scripts::Data::DataModel::CurrencyData>();
        moneyRecord->name = "PlayerMoney";
        // Both amounts are equal, so a new player starts with this money whichever field is read.
        moneyRecord->initialValue = money;
        moneyRecord->currentMoney = money;
        data.currencyDataWrapper.data = {moneyRecord};
        const auto record = [](const char* name, int id, int level) {
            auto r = std::make_shared<Storage::UpgradeData>();
            r->name = name;
            r->dataId = id;
            r->level = level;
            r->moneyLevel = 0;
            return r;
        };
        // Stored records are matched to these by position, so the order has to stay the same
        // between builds that share a store.
        data.upgradeDataWrapper.data = {record("Slot", kSlotId, levels.slot),
                                        record("Speed", kSpeedId, levels.speed),
                                        record("Income", kIncomeId, levels.income)};
    }

    void BuildMachine(int slotCount) {
        engine::GameObject& machine = scene().CreateObject("Machine");
        roots.push_back(&machine);
        rotation = &machine.AddComponent<Controllers::MachineRotationController>();
        unlock = &machine.AddComponent<Controllers::MachineUnlockController>();
        engine::GameObject& layerObject = machine.AddChild("Layer 1");
        auto& layer = layerObject.AddComponent<Gameplay::MainSlotMachine::MachineLayer>();
        // The slots of an earlier build are gone by now, so their pointers are dropped before new
        // ones are collected.
        slots.clear();
        for (int i = 0; i < slotCount; ++i) {
            auto& slot = layerObject.AddChild("Slot " + std::to_string(i))
                             .AddComponent<Gameplay::MainSlotMachine::Slot>();
            layer.slots.emplace_back(&slot);
            slots.push_back(&slot);
        }
        unlock->layers = {&layer};
    }

    // The cost text sits under the money panel, while the level text and the icon sit directly
    // under the button, so the cost belongs to the panel that is shown for paying with money.
    ButtonParts Button(engine::GameObject& panel, const std::string& name) {
        ButtonParts parts;
        engine::GameObject& object = panel.AddChild(name);
        parts.button = &object.AddComponent<engine::Button>();
        parts.upgrade = &object.AddComponent<RecordingUpgradeButton>();
        parts.upgrade->journal = &journal;
        parts.upgrade->moneyPanel = &object.AddChild("Money");
        parts.upgrade->adPanel = &object.AddChild("Ad");
        parts.levelText = &object.AddChild("Level").AddComponent<engine::Text>();
        parts.costText = &parts.upgrade->moneyPanel->AddChild("Cost").AddComponent<engine::Text>();
        parts.icon = &object.AddChild("Icon").AddComponent<engine::Image>();
        return parts;
    }

    // Has to run after the currency object and BuildMachine, because it copies their pointers into
    // the controller's fields.
    void BuildController() {
        engine::GameObject& panel = scene().CreateObject("Upgrades");
        roots.push_back(&panel);
        slotButton = Button(panel, "Slot");
        speedButton = Button(panel, "Speed");
        incomeButton = Button(panel, "Income");

        controller = &panel.AddComponent<Controllers::PlayerUpgradeController>();
        Controllers::PlayerUpgradeController& c = *controller;
        c.slotDataId = kSlotId;
        c.speedDataId = kSpeedId;
        c.incomeDataId = kIncomeId;
        c.slotBaseCost = 50.f;
        // An entry holds the first level, the last level and the increase per level. The two bands
        // meet at level 5.
        c.slotIncreaseCosts = {{1, 5, 10.f}, {5, 10, 25.f}};
        c.speedBaseCost = 20.f;
        c.speedIncreaseCosts = {{1, 50, 20.f}};
        c.baseSpeed = 100.f;
        c.speedIncreasePercentageEachLevel = 10.f;
        c.incomeBaseCost = 30.f;
        c.incomeIncreaseCosts = {{1, 9, 15.f}};
        c.machineUnlockController = unlock;
        c.machineRotationController = rotation;
        c.currencyController = currency;
        c.slotUpgradeButton = slotButton.button;
        c.slotLevelText = slotButton.levelText;
        c.slotCostText = slotButton.costText;
        c.slotIconImage = slotButton.icon;
        c.slotInActiveIcon = slotInActive;
        c.speedUpgradeButton = speedButton.button;
        c.speedLevelText = speedButton.levelText;
        c.speedCostText = speedButton.costText;
        c.incomeUpgradeButton = incomeButton.button;
        c.incomeLevelText = incomeButton.levelText;
        c.incomeCostText = incomeButton.costText;
        // The link back can't be set in BuildMachine, where the upgrade controller doesn't exist
        // yet. It is still in time, as nothing wakes before EndBuild.
        unlock->playerUpgradeController = controller;
        // Makes one listener per kind. Level 3 raised for the slot gives "slot 3 start" when the
        // start flag is set and "slot 3" otherwise.
        const auto note = [this](const char* kind) {
            return [this, kind](int level, bool atStart) {
                events.push_back(std::string(kind) + " " + std::to_string(level) + (atStart ? " start" : ""));
            };
        };
        // Drops the listeners of the previous controller first. The new ones are attached before
        // EndBuild, so events raised while the controller starts are caught too.
        eventSubscriptions.clear();
        eventSubscriptions.push_back(c.SlopUpgradeEvent.Add(note("slot")));
        eventSubscriptions.push_back(c.IncomeUpgradeEvent.Add(note("income")));
        eventSubscriptions.push_back(c.SpeedUpgradeEvent.Add(note("speed")));
    }
};

} // namespace economy_test
