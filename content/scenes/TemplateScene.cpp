/*
 * Builds a small playable scene in code and registers the three map prefabs it plays on.
 * TemplateBuildList does the registering and returns one entry, whose callback runs
 * BuildTemplateScene when the scene is built. That function makes the camera, the managers, the
 * player and the game object, then BuildMenus fills in the game's menu fields. The maps are not
 * placed in the scene here: each is registered as a function under a name, and BuildMap runs when
 * the registry calls it.
 */
#include "content/scenes/TemplateScene.h"

#include "content/scenes/MainCamera.h"
#include "content/scenes/PublisherHub.h"
#include "content/kit/MenuKit.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/resources/PrefabRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/services/VTBootstrapper.h"
#include "publisher/template/Cam.h"
#include "publisher/template/DataManager.h"
#include "publisher/template/Game.h"
#include "publisher/template/Map.h"
#include "publisher/template/MapOutcome.h"
#include "publisher/template/MenuGame.h"
#include "publisher/template/MenuHome.h"
#include "publisher/template/MenuLose.h"
#include "publisher/template/MenuWin.h"
#include "publisher/template/Player.h"
#include "publisher/template/ResourcesManager.h"

#include <array>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using namespace ui;

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr int kMapCount = 3;
// Indexed by the map's number. The array's size follows kMapCount, so raising the count without
// adding a colour here still compiles and leaves the new map with colour 0.
constexpr std::array<std::uint32_t, kMapCount> kMapColors{0x0EA5E9, 0x22C55E, 0xF97316};

// A map is a white card under a ribbon of its colour, with its level, a gold coin and two buttons that
// end the game one way or the other.
void BuildMap(GameObject& root, int number) {
    root.AddComponent<Vantor::Map>();
    GameObject& canvas = ScreenCanvas(root, "MapCanvas", 0);
    GameObject& card = Card(canvas, "Field", kCenter, {0.f, 80.f}, {900.f, 880.f});
    // Read once, as the map is built, so the label does not follow a later change of level. With
    // no data manager up, the default level is shown.
    const int level = Vantor::VTBehaviour::DATAMANAGER ? Vantor::VTBehaviour::DATAMANAGER->GetLevel()
                                                        : Vantor::DataManager::DEFAULT_LEVEL;
    // Numbers count from 0 and titles from 1, so map 0 reads "MAP 1". The number must stay below
    // kMapCount, since this index is not range-checked.
    RibbonTitle(card, "Title", {0.5f, 1.f}, {0.f, 0.f}, Color::Rgb(kMapColors[static_cast<std::size_t>(number)]),
                "MAP " + std::to_string(number + 1));
    GameObject& levelLabel = Element(card, "Level", {0.5f, 1.f}, {0.f, -170.f}, {800.f, 90.f});
    Label(levelLabel, "LEVEL " + std::to_string(level), 60.f, Color::Rgb(Palette::kDarkText));
    GameObject& coin = Element(card, "Coin", kCenter, {0.f, 50.f}, {340.f, 340.f});
    Picture(coin, UiSprites::GoldCoin(), Color::White()).SetRaycastTarget(false);
    // The two buttons are 340 wide and their positions 400 apart, which leaves a gap of 60 between
    // them.
    engine::Button& win = CaptionButton(card, "Win", {0.5f, 0.f}, {-200.f, 150.f}, {340.f, 160.f},
                                        Color::Rgb(Palette::kGreen), "WIN", 64.f);
    engine::Button& lose = CaptionButton(card, "Lose", {0.5f, 0.f}, {200.f, 150.f}, {340.f, 160.f},
                                         Color::Rgb(Palette::kRed), "LOSE", 64.f);
    // Both buttons carry the same component on their own object; only the win flag tells the two
    // results apart.
    auto& winOutcome = win.gameObject().AddComponent<Vantor::MapOutcome>();
    winOutcome.button = win;
    winOutcome.win = true;
    auto& loseOutcome = lose.gameObject().AddComponent<Vantor::MapOutcome>();
    loseOutcome.button = lose;
    loseOutcome.win = false;
}

// The game's result screen: a dimmed world under an opaque card with a ribbon and three stars, laid
// over the map's own card so that none of the map's texts shows beside the result; its button is the
// caller's, on the card.
struct ResultScreen {
    // References to objects that live under the UI root; the struct owns neither. The caller puts
    // the menu's component on menu and its button on card.
    GameObject& menu;
    GameObject& card;
};

// The canvas gets 20, above the 10 of the home and game menus and the 0 of the map's canvas. The
// won flag only goes to the star row; title and colour come from the caller.
ResultScreen ResultMenu(GameObject& uiRoot, const char* name, const char* title, std::uint32_t color, bool won) {
    GameObject& menu = ScreenCanvas(uiRoot, name, 20);
    DimBackdrop(menu, 0.7f);
    // Taken from their centres, the map's card spans -360 to 520 in height and this one -410 to
    // 630. Both are 900 wide, so a change to the map's card has to be matched here.
    GameObject& card = Card(menu, "Panel", kCenter, {0.f, 110.f}, {900.f, 1040.f});
    RibbonTitle(card, "Title", {0.5f, 1.f}, {0.f, -150.f}, Color::Rgb(color), title);
    StarRow(card, -480.f, won);
    return {menu, card};
}

// Each menu goes through the same steps: a canvas, the menu's component on it, the buttons handed
// to the component, and the component handed to game.
void BuildMenus(GameObject& uiRoot, Vantor::Game& game) {
    GameObject& home = ScreenCanvas(uiRoot, "MenuHome", 10);
    GameObject& homeTitle = Element(home, "Title", {0.5f, 1.f}, {0.f, -220.f}, {1000.f, 160.f});
    OutlinedLabel(homeTitle, "TEMPLATE", 120.f, Color::Rgb(Palette::kMoney)).SetOutline(Color::Rgb(0x3A1F05), 8.f);
    auto& menuHome = home.AddComponent<Vantor::MenuHome>();
    menuHome.bPlay = PlayButton(home, "Play", {0.5f, 0.f}, {0.f, 400.f}, {600.f, 180.f}, "PLAY");
    menuHome.bSetting = GearButton(home, "Setting", {0.f, 1.f}, {110.f, -120.f});
    game.menuHome = menuHome;

    GameObject& playing = ScreenCanvas(uiRoot, "MenuGame", 10);
    auto& menuGame = playing.AddComponent<Vantor::MenuGame>();
    menuGame.bBack = PillButton(playing, "Back", {0.f, 1.f}, {150.f, -120.f}, {240.f, 110.f}, "BACK");
    game.menuGame = menuGame;

    const ResultScreen lose = ResultMenu(uiRoot, "MenuLose", "YOU LOSE", Palette::kRed, false);
    auto& menuLose = lose.menu.AddComponent<Vantor::MenuLose>();
    menuLose.bRetry = CaptionButton(lose.card, "Retry", {0.5f, 0.f}, {0.f, 190.f}, {520.f, 160.f},
                                    Color::Rgb(Palette::kOrange), "RETRY", 66.f);
    game.menuLose = menuLose;

    const ResultScreen win = ResultMenu(uiRoot, "MenuWin", "YOU WIN", Palette::kOrange, true);
    auto& menuWin = win.menu.AddComponent<Vantor::MenuWin>();
    menuWin.bNext = CaptionButton(win.card, "Next", {0.5f, 0.f}, {0.f, 190.f}, {520.f, 160.f},
                                  Color::Rgb(Palette::kGreen), "NEXT", 66.f);
    game.menuWin = menuWin;

    // The state machine shows the home menu before the first frame; until then none is up.
    for (GameObject* menu : {&home, &playing, &lose.menu, &win.menu}) {
        // Hiding comes last, once the components and buttons are in place. A menu added to this
        // function must join the list above too, or it stays as its canvas was made.
        menu->SetActive(false);
    }
}

} // namespace

// A name already in the registry keeps its first builder, so a second call adds nothing.
void RegisterTemplateMaps() {
    for (int i = 0; i < kMapCount; ++i) {
        // The prefix is the map loader's own constant, so the names change along with it.
        const std::string name = std::string(Vantor::ResourcesManager::PATH_MAP) + "Map" + std::to_string(i);
        if (!engine::PrefabRegistry::Find(name)) {
            // The index is captured by value because the builder can run long after this loop has
            // ended.
            engine::PrefabRegistry::Register({name, [i](GameObject& root) { BuildMap(root, i); }});
        }
    }
}

void BuildTemplateScene(engine::Scene& scene) {
    engine::Camera& camera = BuildMainCamera(scene);
    camera.gameObject().AddComponent<Vantor::Cam>().vtCamera = camera;

    // The store and the map loader wake before the game that reads them.
    GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Vantor::DataManager>();
    auto& resources = managers.AddComponent<Vantor::ResourcesManager>();
    // The same constant that drives RegisterTemplateMaps, so the loader's count matches the maps
    // registered.
    resources.mapCount.numberMaps = kMapCount;
    resources.ignoreFirstMapRandom = 1;
    scene.CreateObject("Player").AddComponent<Vantor::Player>();

    GameObject& gameObject = scene.CreateObject("Game");
    // The game is made before the menus because BuildMenus writes each of them into it.
    auto& game = gameObject.AddComponent<Vantor::Game>();
    BuildMenus(scene.CreateObject("UI"), game);
}

// Registration is done here and not in the scene's builder, so building the scene again does not
// repeat it.
std::vector<engine::SceneEntry> TemplateBuildList() {
    RegisterPublisherHub();
    Vantor::VTBootstrapper::Install();
    RegisterTemplateMaps();
    return {{"Template", [](engine::Scene& scene) { BuildTemplateScene(scene); }}};
}

} // namespace game
