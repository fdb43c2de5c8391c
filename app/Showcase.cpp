/*
 * Builds a demo scene in code and decides when to load it. EnsureScene puts BuildShowcase in the
 * scene manager's build list and loads index 0; the build then adds the camera and solid objects,
 * and after them the canvas. Positions and colours that the screenshot test looks at come from
 * ShowcaseLayout, so they have to be changed there. Apart from the two Spin components, amounts
 * and positions are fixed at build time.
 */
#include "app/Showcase.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/TubeRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using Layout = ShowcaseLayout;

// Turns its object about world z; the showcase's machine and knife.
class Spin final : public engine::Component {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}
    void Update() override {
        // Scaling by the frame's delta time keeps the speed independent of the frame rate: at 220
        // degrees per second, a frame of 0.02 s turns 4.4 degrees.
        transform().Rotate(glm::vec3(0.f, 0.f, 1.f), _speed * engine::Time::deltaTime(),
                           engine::Space::World);
    }

private:
    float _speed;
};

MaterialPtr Metal(std::uint32_t rgb) {
    auto m = std::make_shared<engine::Material>(Color::Rgb(rgb));
    m->SetMetallic(0.85f);
    return m;
}

MaterialPtr Matte(std::uint32_t rgb) {
    return std::make_shared<engine::Material>(Color::Rgb(rgb));
}

// Position, angles (in degrees) and scale are local to the parent, so a child of a turning parent
// turns with it. That is how the wells, their coins and the blade move without a component of
// their own.
GameObject& Solid(GameObject& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& material,
                  glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    GameObject& go = parent.AddChild(name);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    go.AddComponent<engine::MeshRenderer>(mesh, material);
    return go;
}

// Height of the rope's centre line, a parabola. u runs from -1 to 1 between the posts, so RopeY(3)
// = -0.3, RopeY(1.5) = -0.3 - 0.75 = -1.05 and RopeY(0) = -1.3. The tube, the posts and the
// resting coins take their heights from here, so they stay together when the layout changes.
float RopeY(float x) {
    const float u = x / 3.f;
    return Layout::kRopeEndY - Layout::kRopeSag * (1.f - u * u);
}

void BuildWorld(engine::Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // The size is half the visible height: with 7 the view covers y from -7 to 7.
    camera.SetOrthographicSize(Layout::kCameraSize);
    camera.SetBackgroundGradient(Color::Rgb(Layout::kBackgroundTop), Color::Rgb(Layout::kBackgroundBottom));

    GameObject& world = scene.CreateObject("World");
    const MeshPtr cylinder = engine::PrimitiveMesh::Cylinder();
    const MeshPtr coin = engine::PrimitiveMesh::Coin();

    // The machine: rim, body, slot wells, hub, a knife with a trail.
    GameObject& machine = world.AddChild("Machine");
    machine.transform().SetLocalPosition({0.f, 3.2f, 0.f});
    // The -90 degree turn about x points a cylinder's flat end at the camera, so its y scale
    // becomes the thickness. With the camera at z = -10, a smaller z is nearer: the rim lies
    // behind the body and shows as a border because it is wider, 5.4 against 5.
    Solid(machine, "Rim", cylinder, Matte(0xC3CAD9), {0.f, 0.f, 0.3f}, {-90.f, 0.f, 0.f},
          {5.4f, 0.25f, 5.4f});
    Solid(machine, "Body", cylinder, Matte(0xECEFF4), {0.f, 0.f, 0.f}, {-90.f, 0.f, 0.f}, {5.f, 0.3f, 5.f});
    GameObject& wheel = machine.AddChild("Slots");
    // The spin sits on this empty parent, so wells and coins turn as one while the rim, body and
    // hub stay still.
    wheel.AddComponent<Spin>(-40.f);
    const std::array<std::uint32_t, 6> coinColors = {0xFFC83D, 0xC9D1D9, 0xC8803A,
                                                     0xE74C3C, 0x2ECC71, 0x7FDBFF};
    const MaterialPtr well = Matte(0x3B4252);
    const MaterialPtr locked = Matte(0x6B7280);
    for (int i = 0; i < 8; ++i) {
        // Eight wells 45 degrees apart on a circle of radius 1.75: i = 0 lands at (1.75, 0) and i
        // = 2 at (0, 1.75).
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.f;
        const glm::vec3 p{std::cos(a) * 1.75f, std::sin(a) * 1.75f, -0.32f};
        Solid(wheel, "Well", cylinder, i < 6 ? well : locked, p, {-90.f, 0.f, 0.f}, {0.62f, 0.02f, 0.62f});
        // Wells 6 and 7 stay empty; the test also keeps the index inside the six coin colours.
        if (i < 6) {
            Solid(wheel, "Coin", coin, Metal(coinColors[static_cast<std::size_t>(i)]),
                  p + glm::vec3(0.f, 0.f, -0.06f), {-90.f, 0.f, 0.f}, glm::vec3(0.44f));
        }
    }
    Solid(machine, "Hub", cylinder, Matte(0xC3CAD9), {0.f, 0.f, -0.45f}, {-90.f, 0.f, 0.f},
          {0.9f, 0.15f, 0.9f});
    GameObject& knife = machine.AddChild("Knife");
    knife.transform().SetLocalPosition({0.f, 0.f, -0.7f});
    knife.transform().SetLocalEulerAngles({0.f, 0.f, 35.f});
    knife.AddComponent<Spin>(220.f);
    // The blade's centre is 1.25 away from the knife's origin, so turning the knife swings the
    // blade round the hub instead of spinning it about its own middle.
    Solid(knife, "Blade", engine::PrimitiveMesh::Box(), Metal(0xD8DEE9), {0.f, 1.25f, 0.f}, {0.f, 0.f, 0.f},
          {0.2f, 2.3f, 0.08f});
    GameObject& tip = knife.AddChild("Tip");
    tip.transform().SetLocalPosition({0.f, 2.35f, 0.f});
    auto& trail = tip.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.35f);
    trail.SetWidths(0.3f, 0.f);
    trail.SetColors(Color::White().WithAlpha(0.9f), Color::White().WithAlpha(0.f));

    // The rope and its posts.
    std::vector<glm::vec3> rope;
    // 48 steps need 49 points to include both ends: the spacing is 0.125, and i = 24 is the lowest
    // point, at x = 0.
    for (int i = 0; i <= 48; ++i) {
        const float x = -3.f + 6.f * static_cast<float>(i) / 48.f;
        rope.push_back({x, RopeY(x), -1.36f});
    }
    GameObject& ropeObject = world.AddChild("Rope");
    auto& tube = ropeObject.AddComponent<engine::TubeRenderer>();
    tube.SetPoints(rope);
    tube.SetRadius(0.08f);
    tube.MaterialInstance().SetColor(Color::Rgb(Layout::kRopeColor));
    for (const float x : {-3.f, 3.f}) {
        Solid(world, "Post", cylinder, Matte(0xC3CAD9), {x, RopeY(x) + 0.2f, -1.36f}, {0.f, 0.f, 0.f},
              {0.3f, 0.45f, 0.3f});
    }

    // Coins resting on the rope in two rows, and a few on their way down.
    constexpr float coinRadius = 0.18f;
    int k = 0;
    // Eleven coins from x = -1.9 to 1.9. The limit of 1.95 leaves room for the rounding that
    // repeated adding of 0.38 builds up, which could otherwise drop the last coin.
    for (float x = -1.9f; x <= 1.95f; x += 0.38f, ++k) {
        // Rope height plus the tube's radius plus the coin's radius: the middle coin is at -1.3 +
        // 0.08 + 0.18 = -1.04. The 0.08 must follow the radius given to the tube.
        const float y = RopeY(x) + 0.08f + coinRadius;
        Solid(world, "Coin", coin, Metal(coinColors[static_cast<std::size_t>(k % 6)]),
              {x, y, -1.36f - 0.01f * k}, {-90.f, 0.f, 0.f}, glm::vec3(2.f * coinRadius));
    }
    k = 0;
    for (float x = -1.33f; x <= 1.4f; x += 0.38f, ++k) {
        // This row is shifted by half a step, so a coin at x lies over the gap between the lower
        // ones at x - 0.19 and x + 0.19. The higher of the two rope heights counts, or the coin
        // would sink into the neighbour nearer a post. For x = -1.33 that is RopeY(-1.52), about
        // -1.04, and the centre lands near -0.50.
        const float y = std::max(RopeY(x - 0.19f), RopeY(x + 0.19f)) + 0.08f + 2.6f * coinRadius;
        // Starting at z = -1.5 keeps this row in front of the lower one, whose last coin is at
        // -1.46.
        Solid(world, "Coin", coin, Metal(coinColors[static_cast<std::size_t>((k + 3) % 6)]),
              {x, y, -1.5f - 0.01f * k}, {-90.f, 0.f, 0.f}, glm::vec3(2.f * coinRadius));
    }
    const std::array<glm::vec3, 3> falling = {glm::vec3(-0.8f, 0.9f, -1.36f), glm::vec3(0.5f, 0.5f, -1.36f),
                                              glm::vec3(1.3f, 1.2f, -1.36f)};
    for (std::size_t i = 0; i < falling.size(); ++i) {
        Solid(world, "Falling coin", coin, Metal(coinColors[i]), falling[i],
              {-90.f + 35.f * static_cast<float>(i + 1), 20.f * static_cast<float>(i), 0.f},
              glm::vec3(2.f * coinRadius));
    }
}

// Both anchors are the same point and the pivot is the middle, so the size stays fixed and
// position is the offset from the anchor to the element's centre. Anchor {1, 1} with {-170, -120}
// puts a centre 170 left of and 120 below the parent's top right corner.
GameObject& UiElement(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size) {
    GameObject& go = parent.AddChild(name);
    engine::RectTransform::Of(go).Place(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

engine::Text& Label(GameObject& go, const std::string& text, float size, Color color, bool bold = true) {
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    return label;
}

void BuildUi(engine::Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({Layout::kReferenceWidth, Layout::kReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.f);

    const Color dark = Color::Rgb(0x1F2937);
    const glm::vec2 bottom{0.5f, 0.f};

    // The layout measures y from the bottom, but the title hangs from the top edge, so the
    // reference height is taken off: 1800 - 1920 = -120.
    GameObject& title =
        UiElement(canvasObject, "Level", {0.5f, 1.f}, {0.f, Layout::kTitleCenterY - Layout::kReferenceHeight},
                  {Layout::kTitleWidth, Layout::kTitleHeight});
    Label(title, "Level 1", 64.f, Color::White()).SetOutline(dark, 4.f);

    // Money counter, top right: a coin icon and the amount.
    GameObject& money = UiElement(canvasObject, "Money", {1.f, 1.f}, {-170.f, -120.f}, {300.f, 90.f});
    GameObject& coinIcon = UiElement(money, "Coin", {0.f, 0.5f}, {40.f, 0.f}, {76.f, 76.f});
    auto& rim = coinIcon.AddComponent<engine::Image>();
    rim.SetSprite(engine::SpriteFactory::Circle(76));
    rim.SetColor(Color::Rgb(0xC8803A));
    GameObject& face = UiElement(coinIcon, "Face", {0.5f, 0.5f}, {0.f, 0.f}, {58.f, 58.f});
    face.AddComponent<engine::Image>().SetSprite(engine::SpriteFactory::Circle(58));
    face.GetComponent<engine::Image>()->SetColor(Color::Rgb(0xFFC83D));
    GameObject& amount = UiElement(money, "Amount", {0.f, 0.5f}, {190.f, 0.f}, {200.f, 90.f});
    Label(amount, "$1250", 56.f, Color::Rgb(0xFFD60A)).SetOutline(dark, 4.f);
    amount.GetComponent<engine::Text>()->SetAlignment(engine::HorizontalAlignment::Left,
                                                      engine::VerticalAlignment::Middle);

    // Auto-click timer, top left: a radial fill.
    GameObject& timer = UiElement(canvasObject, "Timer", {0.f, 1.f}, {110.f, -120.f}, {100.f, 100.f});
    auto& timerBack = timer.AddComponent<engine::Image>();
    timerBack.SetSprite(engine::SpriteFactory::Circle(100));
    timerBack.SetColor(Color::Rgb(0x111827, 0.6f));
    GameObject& timerFill = UiElement(timer, "Fill", {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f});
    auto& radial = timerFill.AddComponent<engine::Image>();
    radial.SetSprite(engine::SpriteFactory::Circle(84));
    radial.SetColor(Color::Rgb(0x34C759));
    radial.SetType(engine::ImageType::Filled);
    radial.SetFillMethod(engine::FillMethod::Radial360);
    radial.SetFillAmount(0.7f);

    // Panel with the income target and its progress bar.
    const engine::SpritePtr rounded = engine::SpriteFactory::RoundedRect(64, 64, 24);
    GameObject& panel =
        UiElement(canvasObject, "Panel", bottom, {0.f, Layout::kBarCenterY + 20.f}, {920.f, 300.f});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetSprite(rounded);
    panelImage.SetType(engine::ImageType::Sliced);
    panelImage.SetColor(Color::White().WithAlpha(0.92f));
    GameObject& caption = UiElement(panel, "Caption", {0.5f, 1.f}, {0.f, -62.f}, {800.f, 70.f});
    Label(caption, "INCOME <color=#34C759>TARGET</color>", 46.f, dark);
    // A child of the canvas, not of the panel, so that kBarCenterY counts from the bottom of the
    // canvas. The bar spans y 532 to 588, between the panel's caption and its progress text.
    GameObject& bar = UiElement(canvasObject, "Bar", bottom, {0.f, Layout::kBarCenterY},
                                {Layout::kBarWidth, Layout::kBarHeight});
    auto& barImage = bar.AddComponent<engine::Image>();
    barImage.SetColor(Color::Rgb(Layout::kBarColor));
    GameObject& fill =
        UiElement(bar, "Fill", {0.5f, 0.5f}, {0.f, 0.f}, {Layout::kBarWidth, Layout::kBarHeight});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(Color::Rgb(Layout::kBarFillColor));
    fillImage.SetType(engine::ImageType::Filled);
    fillImage.SetFillMethod(engine::FillMethod::Horizontal);
    fillImage.SetFillAmount(Layout::kBarFill);
    GameObject& progress = UiElement(panel, "Progress", {0.5f, 0.f}, {0.f, 56.f}, {800.f, 60.f});
    // This fixed text agrees with the bar because kBarFill is 0.62; change them together.
    Label(progress, "$620 / $1000", 40.f, dark, false);

    // The play button.
    GameObject& button =
        UiElement(canvasObject, "Play", bottom, {Layout::kButtonCenterX - 540.f, Layout::kButtonCenterY},
                  {Layout::kButtonWidth, Layout::kButtonHeight});
    auto& buttonImage = button.AddComponent<engine::Image>();
    buttonImage.SetSprite(rounded);
    buttonImage.SetType(engine::ImageType::Sliced);
    buttonImage.SetColor(Color::Rgb(Layout::kButtonColor));
    button.AddComponent<engine::Button>();
    // Shifted 20 to the right, the label spans 100 to 540 of the 600 wide button, which leaves the
    // left end to the icon at 40 to 100.
    GameObject& buttonLabel = UiElement(button, "Label", {0.5f, 0.5f}, {20.f, 0.f}, {440.f, 120.f});
    Label(buttonLabel, "TAP TO PLAY", 60.f, Color::White()).SetOutline(dark, 3.f);
    GameObject& play = UiElement(button, "Icon", {0.f, 0.5f}, {70.f, 0.f}, {60.f, 60.f});
    play.AddComponent<engine::Image>().SetSprite(
        engine::SpriteFactory::Polygon("Play", 60, 60, {{8.f, 4.f}, {56.f, 30.f}, {8.f, 56.f}}));
}

} // namespace

void BuildShowcase(engine::Scene& scene) {
    scene.BeginBuild();
    BuildWorld(scene);
    BuildUi(scene);
    scene.EndBuild();
}

// With showcase set, the loaded scenes are dropped, the build list is replaced and the showcase
// loads. Without it, an active scene is left alone; if there is none, index 0 of the existing
// build list loads, and the showcase fills in when that list is empty.
void EnsureScene(bool showcase) {
    if (showcase) {
        engine::SceneManager::Reset();
    } else if (engine::SceneManager::HasActiveScene()) {
        return;
    }
    if (showcase || engine::SceneManager::SceneCountInBuildSettings() == 0) {
        engine::SceneManager::SetBuildList({{"Showcase", &BuildShowcase}});
    }
    engine::SceneManager::LoadScene(0);
}

} // namespace app
