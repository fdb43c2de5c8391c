#include "content/tutorial/TutorialBuilder.h"

#include "economy/UILevelStageController.h"
#include "content/economy/UpgradePanel.h"
#include "content/tutorial/HandPicture.h"
#include "content/tutorial/InactiveMirror.h"
#include "content/tutorial/ScreenAnchor.h"
#include "content/tutorial/TutorialHints.h"
#include "content/tutorial/TutorialLevelBinder.h"
#include "content/gameplay/stage/DoorGapPlacement.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/stage/FunnelController.h"
#include "platform/core/Scene.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialAddSlot.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSwerveFunnel.h"
#include "tutorial/TutorialTapDrop.h"
#include "tutorial/TutorialTapToSpeed.h"

#include <map>
#include <memory>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using ui::Element;
using ui::Palette;

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.f};
constexpr glm::vec2 kTop{0.5f, 1.f};
// Hand sizes on screen, in reference pixels. The steps' hands are drawn five times larger because a
// step shows its hand at a fifth of its scale.
constexpr float kHandSize = 230.f;
constexpr float kStepHandScale = 0.2f;
// Where the sentence of a hint about stage one sits: over the funnel, above the upgrade tray.
constexpr float kSentenceY = 620.f;

using Places = std::map<std::string, engine::Ref<engine::Transform>>;

engine::Text& Sentence(GameObject& panel, glm::vec2 anchor, glm::vec2 position) {
    GameObject& box = Element(panel, "Sentence", anchor, position, {980.f, 230.f});
    ui::Panel(box, Color::White()).SetRaycastTarget(false);
    GameObject& text = Element(box, "Text", kCenter, {0.f, 0.f}, {940.f, 200.f});
    return ui::Label(text, "", 58.f, Color::Rgb(Palette::kDarkText));
}

// A world point that follows the first component of type T the scene has, looked up again when the
// level that carried it is gone.
template <typename T, typename Point>
std::function<std::optional<glm::vec3>()> Follow(engine::Scene& scene, Point point) {
    return [&scene, point, cached = engine::Ref<T>()]() mutable -> std::optional<glm::vec3> {
        if (!cached) {
            cached = scene.FindObjectOfType<T>();
        }
        if (!cached) {
            return std::nullopt;
        }
        return point(*cached);
    };
}

auto MachinePoint(engine::Scene& scene) {
    return Follow<Controllers::MachineRotationController>(scene, [](Controllers::MachineRotationController& m) {
        return m.CenterRotateObject() ? m.CenterRotateObject()->Position() : m.transform().Position();
    });
}

auto FunnelPoint(engine::Scene& scene) {
    return Follow<Controllers::FunnelController>(
        scene, [](Controllers::FunnelController& f) { return f.transform().Position(); });
}

GameObject& Anchor(GameObject& parent, const char* name, std::function<std::optional<glm::vec3>()> point,
                   glm::vec2 size) {
    GameObject& object = Element(parent, name, kCenter, {0.f, 0.f}, size);
    object.AddComponent<ScreenAnchor>().worldPoint = std::move(point);
    return object;
}

// The point of an upgrade button the hand touches: a little above its middle, so the hand stays on
// screen below it.
engine::Transform& ButtonPoint(const engine::Ref<engine::Button>& button) {
    GameObject& point = Element(button->gameObject(), "HintPoint", kCenter, {-30.f, 50.f}, {10.f, 10.f});
    return point.transform();
}

Places BuildPlaces(GameObject& canvas, const UpgradePanel& upgrades) {
    engine::Scene& scene = canvas.scene();
    GameObject& targets = ui::Stretched(canvas, "HintTargets");
    Places places;
    places["Machine"] = Anchor(targets, "Machine", MachinePoint(scene), {10.f, 10.f}).transform();
    places["Funnel"] = Anchor(targets, "Funnel", FunnelPoint(scene), {10.f, 10.f}).transform();
    places["SlotButton"] = ButtonPoint(upgrades.slot.button);
    places["SpeedButton"] = ButtonPoint(upgrades.speed.button);
    places["IncomeButton"] = ButtonPoint(upgrades.income.button);
    return places;
}

void FillHint(Tutorial::Tutorial& hint, const TutorialConfig::Hint& config, Places& places) {
    hint.requiredTutorialIds = config.requiredTutorialIds;
    hint.tutorialData = std::make_shared<Storage::TutorialData>();
    hint.tutorialData->tutorialId = config.tutorialId;
    hint.tutorialText = config.text;
    hint.handPosition = places.at(config.handPosition);
    hint.delay = config.delay;
}

Tutorial::TutorialManager& BuildManager(GameObject& canvas, Places& places, GameObject& upgradePanelAway,
                                        GameObject* incomePopup, const TutorialConfig& config) {
    auto& manager = canvas.AddChild("TutorialManager").AddComponent<Tutorial::TutorialManager>();
    manager.isTutorialsDisabled = config.isTutorialsDisabled;
    manager.handAnimationSpeed = config.handAnimationSpeed;
    manager.handScaleMultiplier = config.handScaleMultiplier;

    GameObject& panel = ui::Stretched(canvas, "TutorialPanel");
    // The whole screen is the main button: the game is paused, any tap goes on.
    GameObject& mainButton = ui::Stretched(panel, "MainButton");
    ui::Picture(mainButton, ui::UiSprites::RoundedPanel(), Color::Rgb(Palette::kShade, 0.35f));
    manager.tutorialMainButton = mainButton.AddComponent<engine::Button>();
    manager.tutorialText = Sentence(panel, kBottom, {0.f, kSentenceY});
    GameObject& caption = Element(panel, "Continue", kBottom, {0.f, kSentenceY - 160.f}, {900.f, 70.f});
    ui::OutlinedLabel(caption, "TAP ANYWHERE TO GO ON", 40.f, Color::White());
    manager.handObject = HandPicture::Build(panel, "Hand", kHandSize).transform();
    panel.SetActive(false);
    manager.tutorialPanel = panel;

    FillHint(manager.tapToSpeedTutorial, config.tapToSpeed, places);
    FillHint(manager.unlockSlotTutorial, config.unlockSlot, places);
    FillHint(manager.speedUpgradeTutorial, config.speedUpgrade, places);
    FillHint(manager.incomeUpgradeTutorial, config.incomeUpgrade, places);
    manager.incomePanel = upgradePanelAway;
    manager.incomeLevelCompletePanel = incomePopup;
    return manager;
}

// One step's panel: its sentence and its hand, hidden until the step shows.
template <typename Step>
Step& StepPanel(GameObject& steps, GameObject& canvas, const char* name, const TutorialConfig::Step& config,
                Places& places, glm::vec2 sentenceAnchor, glm::vec2 sentencePosition) {
    auto& step = steps.AddComponent<Step>();
    step.dataModel.order = config.order;
    step.dataModel.name = config.name;
    step.dataModel.textMessage = config.textMessage;
    GameObject& panel = ui::Stretched(canvas, name);
    step.tutorialText = Sentence(panel, sentenceAnchor, sentencePosition);
    GameObject& hand = HandPicture::Build(panel, "Hand", kHandSize / kStepHandScale);
    hand.transform().SetLocalScale(glm::vec3(kStepHandScale));
    hand.SetActive(false);
    step.handImage = hand;
    step.handTarget = places.at(config.handTarget);
    step.tutorialPanel = panel;
    return step;
}

// A stage-two sentence goes in the free band between the door rows, whatever the level's layout.
void BetweenDoorRows(engine::Text& sentence) {
    if (engine::Transform* box = sentence.transform().Parent()) {
        box->gameObject().AddComponent<DoorGapPlacement>();
    }
}

void AddSwipe(GameObject& hand) {
    auto& animator = hand.AddComponent<engine::Animator>();
    animator.AddParameter(Tutorial::BaseTutorial::kMoveStartParameter, false);
    animator.AddState("Idle");
    // Local units of the hand are its parent's reference pixels.
    animator.AddState("Swipe", std::make_shared<engine::AnimationClip>(engine::AnimationClip::Swipe(360.f, 0.9f)));
    animator.AddTransition("", "Swipe", Tutorial::BaseTutorial::kMoveStartParameter, true);
    animator.AddTransition("", "Idle", Tutorial::BaseTutorial::kMoveStartParameter, false);
}

} // namespace

TutorialHints& BuildTutorials(GameObject& uiRoot, const UpgradePanel& upgrades, GameObject* incomePopup,
                              const TutorialConfig& config) {
    GameObject& canvas = ui::ScreenCanvas(uiRoot, "HintCanvas", 35);
    auto& hints = canvas.AddComponent<TutorialHints>();
    Places places = BuildPlaces(canvas, upgrades);

    // The manager's hints point at the upgrade panel: they hold back while it is away.
    GameObject& away = canvas.AddChild("UpgradePanelAway");
    away.SetActive(false);
    auto& mirror = canvas.AddComponent<InactiveMirror>();
    if (const auto* stage = upgrades.GetComponent<UI::UILevelStageController>()) {
        mirror.source = stage->upgradePanel;
    }
    mirror.marker = away;

    Tutorial::TutorialManager& manager = BuildManager(canvas, places, away, incomePopup, config);
    canvas.AddComponent<TutorialLevelBinder>().manager = manager;
    hints.manager = manager;

    GameObject& steps = canvas.AddChild("TutorialSteps");
    const std::vector<engine::Ref<engine::Button>> upgradeButtons = {upgrades.slot.button, upgrades.speed.button,
                                                                     upgrades.income.button};

    auto& addSlot = StepPanel<Tutorial::TutorialAddSlot>(steps, canvas, "AddSlotPanel", config.addSlot, places,
                                                         kBottom, {0.f, kSentenceY});
    addSlot.handlerButton = upgrades.slot.button;
    addSlot.lockedButtons = {upgrades.speed.button, upgrades.income.button};
    ui::PassPointersThrough(*addSlot.tutorialPanel);

    auto& tap = StepPanel<Tutorial::TutorialTapToSpeed>(steps, canvas, "TapToSpeedPanel", config.tapToSpeedStep,
                                                        places, kBottom, {0.f, kSentenceY});
    ui::PassPointersThrough(*tap.tutorialPanel);
    // The machine itself is the button: a tap on it goes on (and speeds the machine up as any tap).
    GameObject& tapArea = Anchor(*tap.tutorialPanel, "TapArea", MachinePoint(canvas.scene()), {720.f, 720.f});
    ui::Picture(tapArea, ui::UiSprites::Circle(), Color::White().WithAlpha(0.f));
    tapArea.transform().SetSiblingIndex(0);
    tap.handlerButton = tapArea.AddComponent<engine::Button>();
    tapArea.SetActive(false);
    tap.triggerButton = upgrades.slot.button;
    tap.lockedButtons = upgradeButtons;

    // Stage two shows the funnel near the top and the doors below: the sentence goes between the door
    // rows, clear of the hand over the funnel.
    auto& swerve = StepPanel<Tutorial::TutorialSwerveFunnel>(steps, canvas, "SwerveFunnelPanel",
                                                             config.swerveFunnel, places, kTop, {0.f, -1060.f});
    AddSwipe(*swerve.handImage);
    ui::PassPointersThrough(*swerve.tutorialPanel);
    BetweenDoorRows(*swerve.tutorialText);

    auto& drop = StepPanel<Tutorial::TutorialTapDrop>(steps, canvas, "TapDropPanel", config.tapDrop, places, kTop,
                                                      {0.f, -1060.f});
    ui::PassPointersThrough(*drop.tutorialPanel);
    engine::Button& gotIt = ui::CaptionButton(*drop.tutorialPanel, "GotItButton", kTop, {0.f, -1260.f},
                                              {420.f, 140.f}, Color::Rgb(Palette::kGreen), "GOT IT", 56.f);
    gotIt.gameObject().SetActive(false);
    drop.handlerButton = gotIt;
    BetweenDoorRows(*drop.tutorialText);

    for (Tutorial::BaseTutorial* step : std::initializer_list<Tutorial::BaseTutorial*>{&addSlot, &tap, &swerve, &drop}) {
        step->tutorialPanel->SetActive(false);
        hints.steps.emplace_back(step);
    }
    return hints;
}

} // namespace game
