#include "content/scenes/TemplateScene.h"

#include "content/scenes/MainCamera.h"
#include "content/scenes/PublisherHub.h"
#include "content/kit/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/resources/PrefabRegistry.h"
#include "platform/ui/Button.h"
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
constexpr std::array<std::uint32_t, kMapCount> kMapColors{0x0EA5E9, 0x22C55E, 0xF97316};

// A map is a coloured field with its name and two buttons that end the game one way or the other.
void BuildMap(GameObject& root, int number) {
    root.AddComponent<Vantor::Map>();
    GameObject& canvas = ScreenCanvas(root, "MapCanvas", 0);
    GameObject& field = Element(canvas, "Field", kCenter, {0.f, 150.f}, {900.f, 900.f});
    Panel(field, Color::Rgb(kMapColors[static_cast<std::size_t>(number)]));
    const int level = Vantor::VTBehaviour::DATAMANAGER ? Vantor::VTBehaviour::DATAMANAGER->GetLevel()
                                                        : Vantor::DataManager::DEFAULT_LEVEL;
    GameObject& title = Element(field, "Title", {0.5f, 1.f}, {0.f, -140.f}, {800.f, 120.f});
    OutlinedLabel(title, "MAP " + std::to_string(number), 90.f, Color::White());
    GameObject& levelLabel = Element(field, "Level", {0.5f, 1.f}, {0.f, -260.f}, {800.f, 90.f});
    Label(levelLabel, "LEVEL " + std::to_string(level), 56.f, Color::White());
    engine::Button& win = CaptionButton(field, "Win", kCenter, {-200.f, -180.f}, {340.f, 160.f},
                                        Color::Rgb(Palette::kGreen), "WIN", 64.f);
    engine::Button& lose = CaptionButton(field, "Lose", kCenter, {200.f, -180.f}, {340.f, 160.f},
                                         Color::Rgb(Palette::kRed), "LOSE", 64.f);
    auto& winOutcome = win.gameObject().AddComponent<Vantor::MapOutcome>();
    winOutcome.button = win;
    winOutcome.win = true;
    auto& loseOutcome = lose.gameObject().AddComponent<Vantor::MapOutcome>();
    loseOutcome.button = lose;
    loseOutcome.win = false;
}

// A dimmed screen with the game's outcome; its button is the caller's.
GameObject& ResultMenu(GameObject& uiRoot, const char* name, const char* title, std::uint32_t color) {
    GameObject& menu = ScreenCanvas(uiRoot, name, 20);
    Picture(Stretched(menu, "Shade"), nullptr, Color::Rgb(Palette::kShade, 0.75f));
    GameObject& titleObject = Element(menu, "Title", kCenter, {0.f, 200.f}, {900.f, 160.f});
    OutlinedLabel(titleObject, title, 110.f, Color::Rgb(color));
    return menu;
}

void BuildMenus(GameObject& uiRoot, Vantor::Game& game) {
    GameObject& home = ScreenCanvas(uiRoot, "MenuHome", 10);
    GameObject& homeTitle = Element(home, "Title", {0.5f, 1.f}, {0.f, -260.f}, {1000.f, 160.f});
    OutlinedLabel(homeTitle, "TEMPLATE", 120.f, Color::Rgb(Palette::kMoney));
    auto& menuHome = home.AddComponent<Vantor::MenuHome>();
    menuHome.bPlay = CaptionButton(home, "Play", {0.5f, 0.f}, {0.f, 420.f}, {560.f, 180.f},
                                   Color::Rgb(Palette::kGreen), "PLAY", 80.f);
    menuHome.bSetting = CaptionButton(home, "Setting", {1.f, 1.f}, {-110.f, -110.f}, {150.f, 150.f},
                                      Color::Rgb(Palette::kGrey), "\xE2\x9A\x99", 80.f);
    game.menuHome = menuHome;

    GameObject& playing = ScreenCanvas(uiRoot, "MenuGame", 10);
    auto& menuGame = playing.AddComponent<Vantor::MenuGame>();
    menuGame.bBack = CaptionButton(playing, "Back", {0.f, 1.f}, {130.f, -110.f}, {200.f, 120.f},
                                   Color::Rgb(Palette::kGrey), "BACK", 50.f);
    game.menuGame = menuGame;

    GameObject& lose = ResultMenu(uiRoot, "MenuLose", "YOU LOSE", Palette::kRed);
    auto& menuLose = lose.AddComponent<Vantor::MenuLose>();
    menuLose.bRetry = CaptionButton(lose, "Retry", kCenter, {0.f, -150.f}, {520.f, 170.f},
                                    Color::Rgb(Palette::kOrange), "RETRY", 76.f);
    game.menuLose = menuLose;

    GameObject& win = ResultMenu(uiRoot, "MenuWin", "YOU WIN", Palette::kMoney);
    auto& menuWin = win.AddComponent<Vantor::MenuWin>();
    menuWin.bNext = CaptionButton(win, "Next", kCenter, {0.f, -150.f}, {520.f, 170.f},
                                  Color::Rgb(Palette::kGreen), "NEXT", 76.f);
    game.menuWin = menuWin;

    // The state machine shows the home menu before the first frame; until then none is up.
    for (GameObject* menu : {&home, &playing, &lose, &win}) {
        menu->SetActive(false);
    }
}

} // namespace

void RegisterTemplateMaps() {
    for (int i = 0; i < kMapCount; ++i) {
        const std::string name = std::string(Vantor::ResourcesManager::PATH_MAP) + "Map" + std::to_string(i);
        if (!engine::PrefabRegistry::Find(name)) {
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
    resources.mapCount.numberMaps = kMapCount;
    resources.ignoreFirstMapRandom = 1;
    scene.CreateObject("Player").AddComponent<Vantor::Player>();

    GameObject& gameObject = scene.CreateObject("Game");
    auto& game = gameObject.AddComponent<Vantor::Game>();
    BuildMenus(scene.CreateObject("UI"), game);
}

std::vector<engine::SceneEntry> TemplateBuildList() {
    RegisterPublisherHub();
    Vantor::VTBootstrapper::Install();
    RegisterTemplateMaps();
    return {{"Template", [](engine::Scene& scene) { BuildTemplateScene(scene); }}};
}

} // namespace game
