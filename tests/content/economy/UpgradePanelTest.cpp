/*
 * Checks the upgrade panel together with the controller, the currency and the machine it acts on,
 * built from the shipped configuration over a store in memory. The fixture builds a small scene
 * and steps one frame. The tests then change the money, press a button or call the controller, and
 * read the result from the texts, sprites and objects of the panel. Each test gets a fresh scene
 * and store, so purchases do not carry over.
 */
#include "content/economy/UpgradePanel.h"

#include "economy/PlayerUpgradeController.h"
#include "economy/UpgradeButton.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataController.h"
#include "content/economy/EconomyBuilder.h"
#include "content/framework/GameConfig.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace game_test {
namespace {

// The shipped panel and data: a new player with the starting money, one level of the game.
class UpgradePanelTest : public engine::test::SceneFixture {
protected:
    UpgradePanelTest() {
        // The resource root and the store are in place before the configuration is loaded and
        // before any component is created, so no test touches a store on the device.
        engine::Resources::SetRoot(engine::Resources::DefaultRoot());
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        config = game::UpgradeConfig::Load();
        scene().BeginBuild();
        auto& data =
            scene().CreateObject("Data").AddComponent<Keystone::Scripts::Data::Management::DataController>();
        // The starting amount comes from the game's configuration, so the tests follow the shipped
        // balance and not a copy of it.
        auto money = std::make_shared<Keystone::Scripts::Data::DataModel::CurrencyData>();
        money->name = "PlayerMoney";
        money->initialValue = game::GameConfig::Load().money.initialValue;
        data.currencyDataWrapper.data = {money};
        data.upgradeDataWrapper.data = config.StartingRecords();
        currency =
            &scene().CreateObject("Currency").AddComponent<Keystone::Scripts::Currency::CurrencyController>();
        GameObject& ui = scene().CreateObject("UI");
        panel = &game::BuildUpgradePanel(ui);
        GameObject& level = scene().CreateObject("Level");
        // The machine is built from the same config object whose starting records went into the
        // data controller above, so both sides begin at the same levels.
        parts = game::BuildUpgradedMachine(level, config);
        scene().EndBuild();
        Step(1);
        controller = level.GetComponentInChildren<Controllers::PlayerUpgradeController>();
    }
    ~UpgradePanelTest() override {
        // The engine is reset while the store is still installed, so the store outlasts the scene
        // that was built on it.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    using GameObject = engine::GameObject;
    game::UpgradeConfig config;
    // These pointers do not own anything: the objects belong to the scene and are valid only as
    // long as it is.
    Keystone::Scripts::Currency::CurrencyController* currency = nullptr;
    game::UpgradePanel* panel = nullptr;
    game::MachineParts parts;
    Controllers::PlayerUpgradeController* controller = nullptr;
};

// The first hint points at the slot card: the starting money buys that slot, so the player's first touch
// spends money instead of starting a rewarded advertisement.
TEST_F(UpgradePanelTest, ANewPlayerBuysTheFirstSlotWithTheStartingMoney) {
    // The controller is looked up in the level after the build, so a machine without one stops the
    // test here instead of at the first use of the null pointer.
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(panel->slot.levelText->GetText(), "3");
    EXPECT_EQ(panel->speed.levelText->GetText(), "1");
    EXPECT_EQ(panel->speed.costText->GetText(), "$15");
    EXPECT_FLOAT_EQ(parts.rotation->CurrentBaseRotationSpeed(), config.baseSpeed);
    auto* slot = panel->slot.button->GetComponent<UI::UpgradeButton>();
    EXPECT_FALSE(slot->IsAdActive()) << "the first slot costs " << controller->GetUnlockSlotCost()
                                     << " and the player starts with " << currency->Money();
    EXPECT_TRUE(panel->slot.button->Interactable());

    // Money and price are read before the click, because the purchase changes the money and may
    // change the cost of the next slot.
    const float start = currency->Money();
    const float price = controller->GetUnlockSlotCost();
    panel->slot.button->onClick.Raise();
    EXPECT_EQ(panel->slot.levelText->GetText(), "4");
    EXPECT_FLOAT_EQ(currency->Money(), start - price) << "paid with money, not with an advertisement";
    // The record counts on another scale than the text: after this one purchase the card reads 4,
    // up from 3, while moneyLevel is 1.
    EXPECT_EQ(controller->Record(controller->slotDataId).moneyLevel, 1);

    currency->AddMoney(30.f); // about one level's income buys the next upgrade
    EXPECT_TRUE(controller->BuyCheapestAffordable());
}

TEST_F(UpgradePanelTest, AButtonShortOfMoneyShowsItsAdFaceAndGreysWhenNotPressable) {
    // Taking exactly what is there leaves zero, so neither upgrade can be paid for. The speed
    // button has no ad to fall back on and turns grey; the slot button changes to its ad face.
    currency->RemoveMoney(currency->Money());
    auto* speed = panel->speed.button->GetComponent<UI::UpgradeButton>();
    EXPECT_FALSE(speed->IsAdActive()) << "level 1 speed never offers an ad";
    EXPECT_FALSE(panel->speed.button->Interactable());
    EXPECT_EQ(speed->images[0]->Sprite(), speed->passiveSprite[0]);
    auto* slot = panel->slot.button->GetComponent<UI::UpgradeButton>();
    EXPECT_TRUE(slot->IsAdActive());
    EXPECT_TRUE(slot->adPanel->ActiveSelf());
    EXPECT_FALSE(slot->moneyPanel->ActiveSelf());

    // Being pressable and showing the ad face are separate states: this call must change the
    // first, and the sprite with it, but not the second.
    slot->Activate(false);
    EXPECT_TRUE(slot->IsAdActive()) << "greying keeps the ad face";
    EXPECT_FALSE(panel->slot.button->Interactable());
    EXPECT_EQ(slot->images[0]->Sprite(), slot->passiveSprite[0]);
}

TEST_F(UpgradePanelTest, TheUpgradeEffectPopsOverTheButtonThatWasBought) {
    GameObject& fx = *panel->upgradeFx;
    // Reads the position anew on each call, so the same lambda serves after each purchase.
    const auto x = [&fx] { return engine::RectTransform::Of(fx).AnchoredPosition().x; };
    const auto buttonX = [](const engine::Ref<engine::Button>& b) {
        return engine::RectTransform::Of(b->gameObject()).AnchoredPosition().x;
    };
    EXPECT_FALSE(fx.ActiveSelf());
    // Enough money that each upgrade below can be bought, whatever the order. The controller is
    // called directly here, so the effect has to follow the purchase itself and not a click on the
    // button.
    currency->AddMoney(1000.f);
    controller->UpgradeSpeed();
    EXPECT_TRUE(fx.ActiveSelf());
    EXPECT_FLOAT_EQ(x(), buttonX(panel->speed.button));
    // No frame has been stepped since the purchase, so this is the scale the effect starts from.
    EXPECT_LT(fx.transform().LocalScale().x, 1.f) << "it pops in";
    // Bought while the effect of the speed upgrade is still showing: it has to move to the new
    // button without waiting for the first to finish.
    controller->UpgradeIncome();
    EXPECT_FLOAT_EQ(x(), buttonX(panel->income.button));
    // After 1.1 seconds the effect must have hidden itself, and the slot purchase that follows
    // shows that it can still be placed after that.
    StepSeconds(1.1f);
    EXPECT_FALSE(fx.ActiveSelf());
    controller->UpgradeSlot();
    EXPECT_FLOAT_EQ(x(), buttonX(panel->slot.button));
}

} // namespace
} // namespace game_test
