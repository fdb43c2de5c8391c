/*
 * Assembles the game scene in one pass: small builders create objects and copy designer values
 * into their fields, and BuildGameScene connects the parts that need each other. The screens
 * supply the settings button and the earn label, the upgrade panel supplies its cards, and the
 * income popup supplies its container. Those come first because the pay-out callback, the click
 * sounds and the tutorials use them. Objects meet through handles and fields, so moving a step can
 * break a later one.
 */
#include "content/scenes/GameScene.h"

#include "diagnostics/FpsManager.h"
#include "diagnostics/FpsMeter.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataController.h"
#include "framework/levels/GameManager.h"
#include "framework/levels/LevelManager.h"
#include "framework/levels/LevelSource.h"
#include "framework/report/GaInitializer.h"
#include "framework/report/GaReportManager.h"
#include "framework/report/VantorReportManager.h"
#include "framework/tools/LevelHapticController.h"
#include "framework/ui/UIManager.h"
#include "content/ad_features/AdFeatureBuilder.h"
#include "content/screens/ButtonClickSound.h"
#include "content/screens/GameSoundCues.h"
#include "content/screens/OwnClickSound.h"
#include "content/screens/StudioSounds.h"
#include "content/economy/EconomyBuilder.h"
#include "content/economy/UpgradeConfig.h"
#include "content/scenes/DeveloperSwitches.h"
#include "content/scenes/MainCamera.h"
#include "content/economy/UpgradePanel.h"
#include "content/framework/levels/LevelTemplates.h"
#include "content/tutorial/TutorialBuilder.h"
#include "content/tutorial/TutorialConfig.h"
#include "content/framework/ui/GameScreens.h"
#include "content/gameplay/stage/EndPointArrivals.h"
#include "content/framework/currency/MoneyEarnLabel.h"
#include "content/screens/SettingsScreen.h"
#include "content/kit/SaveNotice.h"
#include "content/kit/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "economy/UIIncomePopupController.h"
#include "screens/AudioManager.h"

#include <memory>

namespace game {

using engine::Color;
using engine::GameObject;
namespace Currency = Keystone::Scripts::Currency;
namespace Levels = Keystone::Scripts::LevelManagement;

namespace {

// Fills the data controller with the records of a new player: the starting money and the starting
// upgrade and tutorial records from their configs.
void BuildDataController(engine::Scene& scene, const GameConfig& config) {
    auto& data = scene.CreateObject("DataController")
                     .AddComponent<Keystone::Scripts::Data::Management::DataController>();
    auto money = std::make_shared<Keystone::Scripts::Data::DataModel::CurrencyData>();
    money->name = "PlayerMoney";
    money->initialValue = config.money.initialValue;
    // The balance begins at the same sum as the initial value, so an untouched record already
    // holds the starting money.
    money->currentMoney = config.money.initialValue;
    data.currencyDataWrapper.data = {money};
    data.upgradeDataWrapper.data = UpgradeConfig::Shipped().StartingRecords();
    data.tutorialDataWrapper.data = TutorialConfig::Shipped().StartingRecords();
}

// Returns the component because BuildGameScene attaches the pay-out callback to it once the
// screens exist.
Currency::CurrencyController& BuildCurrencyController(engine::Scene& scene, const GameConfig& config) {
    auto& currency = scene.CreateObject("CurrencyController").AddComponent<Currency::CurrencyController>();
    currency.earnTextUpDistance = config.money.earnTextUpDistance;
    currency.earnTextTime = config.money.earnTextTime;
    return currency;
}

void BuildLevelFlow(engine::Scene& scene, const GameConfig& config) {
    scene.CreateObject("GameManager").AddComponent<Controllers::GameManager>().customGravity =
        config.levels.customGravity;

    GameObject& managerObject = scene.CreateObject("LevelManager");
    // The source is filled before the manager is given it. Both sit on one object, while the
    // levels get a container object of their own.
    auto& source = managerObject.AddComponent<Levels::LevelSource>();
    source.levelData = LevelTemplates::List(config.levels.names);
    GameObject& container = scene.CreateObject("LevelContainer");
    auto& manager = managerObject.AddComponent<Levels::LevelManager>();
    manager.levelSource = source;
    manager.levelContainerTransform = container.transform();
    manager.loopLevelsStartIndex = config.levels.loopLevelsStartIndex;
    manager.loopLevelGetRandom = config.levels.loopLevelGetRandom;
}

void BuildDiagnostics(engine::Scene& scene, GameObject& uiRoot) {
    scene.CreateObject("FpsManager").AddComponent<Diagnostics::FpsManager>();
    // Order 100 puts the meter in front of the publisher's canvases, which use 60 to 70.
    GameObject& canvas = ui::ScreenCanvas(uiRoot, "FpsMeterCanvas", 100);
    // Under the settings gear, never on it.
    GameObject& label = ui::Element(canvas, "FpsMeter", {0.f, 1.f}, {110.f, -230.f}, {140.f, 60.f});
    engine::Text& text = ui::OutlinedLabel(label, "", 40.f, Color::Rgb(0xFFFFFF));
    label.AddComponent<Diagnostics::FpsMeter>().fpsMeterText = text;
    // Must follow the label, since it changes just the graphics that exist at the time of the
    // call.
    ui::PassPointersThrough(canvas);
    // The meter is built either way and merely switched off, so the flag is read once, here. The
    // FpsManager object above is outside this canvas and is not affected by it.
    canvas.SetActive(DeveloperSwitches::showFrameRate);
}

} // namespace

// Creates the scene's objects in waking order, so a new step belongs after whatever it relies on.
// The config is read during the call and no reference to it is kept here.
void BuildGameScene(engine::Scene& scene, const GameConfig& config) {
    BuildMainCamera(scene);
    BuildDataController(scene, config);
    Currency::CurrencyController& currency = BuildCurrencyController(scene, config);
    BuildLevelFlow(scene, config);

    GameObject& uiRoot = scene.CreateObject("UI");
    auto& uiManager = uiRoot.AddComponent<Keystone::Scripts::UI::UIManager>();
    // The screens need the UI manager, and the returned struct carries the handles that the next
    // steps connect.
    const ui::GameScreens screens = ui::BuildGameScreens(uiRoot, uiManager, config.screens);
    ui::BuildSettingsScreen(uiRoot, screens.settingsButton);
    // The money pill stays up through stage two, where every paid coin bounces its coin.
    const UpgradePanel& upgrades = BuildUpgradePanel(uiRoot);
    UI::UIIncomePopupController& incomePopup = BuildIncomePopup(uiRoot);

    // The callback is stored in the currency controller and runs long after this function has
    // returned, so it captures handles by value and not the local references.
    const engine::Ref<ui::MoneyEarnLabel> earnLabel = screens.earnLabel;
    const engine::Ref<Currency::CurrencyController> owner = currency;
    currency.showEarnLabel = [earnLabel, owner](const std::string& text, const glm::vec3& position) {
        // Handles are tested at each pay-out: if the label or the controller is gone, nothing is
        // shown.
        if (earnLabel && owner) {
            // A coin's pay-out rises from where that coin came in.
            glm::vec3 at = position;
            // The arrival is read only when Recent returns true. Only x is taken from it: a
            // pay-out at {0, 3, 0} with an arrival at {1.5, -4, 0} shows at {1.5, 3, 0}. Without a
            // recent arrival the given position stands.
            if (glm::vec3 arrival; EndPointArrivals::Recent(arrival)) {
                at.x = arrival.x;
            }
            // Distance and time are read from the controller at this moment, so a changed value
            // applies from the next label on.
            earnLabel->Show(text, at, owner->earnTextUpDistance, owner->earnTextTime);
        }
    };

    scene.CreateObject("AudioManager").AddComponent<Controllers::AudioManager>().audioList =
        StudioSounds::AudioList(config.soundVolumes);
    scene.CreateObject("GameSoundCues").AddComponent<GameSoundCues>();
    // Every button clicks; the upgrade cards already play their own.
    ButtonClickSound::Ensure();
    // Goes over pointers to avoid copying the card parts. A card without a button is skipped.
    for (const UpgradePanel::ButtonParts* card : {&upgrades.slot, &upgrades.speed, &upgrades.income}) {
        if (engine::Button* button = card->button.Get()) {
            button->gameObject().AddComponent<OwnClickSound>();
        }
    }
    scene.CreateObject("LevelHapticController").AddComponent<Levels::LevelHapticController>();
    BuildAdProvider(scene);
    BuildAbLabel(uiRoot);
    BuildRatePrompt(uiRoot);
    BuildDiagnostics(scene, uiRoot);
    ui::BuildSaveNotice(uiRoot);

    GameObject& report = scene.CreateObject("SdkReport");
    // The initializer is added ahead of the two report managers on the same object, and this order
    // should stay.
    report.AddComponent<Keystone::Scripts::SdkReport::GaInitializer>();
    report.AddComponent<Keystone::Scripts::SdkReport::GaReportManager>();
    report.AddComponent<Keystone::Scripts::SdkReport::VantorReportManager>();
    // Comes last because it points at the upgrade cards and the popup container, which have to
    // exist by then.
    BuildTutorials(uiRoot, upgrades, incomePopup.popUpContainer.Get(), TutorialConfig::Shipped());
}

} // namespace game
