/*
 * Builds menu pieces as child objects of the parent it is given. Each function places an element,
 * dresses it with a picture or a panel, and adds any caption or icon as a child on top. Those that
 * make a button return it, so that the caller can attach the action. Ribbons, icons and stars are
 * not raycast targets, which lets a press on an icon reach the button under it.
 */
#include "content/kit/MenuKit.h"

#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::ui {
namespace {

using engine::Color;
using engine::GameObject;

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.f};

} // namespace

GameObject& DimBackdrop(GameObject& canvas, float alpha) {
    GameObject& backdrop = Stretched(canvas, "Backdrop");
    Picture(backdrop, nullptr, Color::Rgb(Palette::kShade, alpha));
    return backdrop;
}

GameObject& Card(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& card = Element(parent, std::move(name), anchor, position, size);
    Panel(card, Color::White());
    return card;
}

GameObject& RibbonTitle(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position, Color color,
                        std::string caption) {
    GameObject& ribbon = Element(parent, std::move(name), anchor, position, {820.f, 164.f});
    Picture(ribbon, UiSprites::Ribbon(), color).SetRaycastTarget(false);
    // The caption is a child stretched over the ribbon, so it follows the ribbon's fixed size.
    GameObject& text = Stretched(ribbon, "Caption");
    OutlinedLabel(text, std::move(caption), 68.f, Color::White());
    return ribbon;
}

engine::Button& GearButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position) {
    GameObject& gear = Element(parent, std::move(name), anchor, position, {124.f, 124.f});
    Picture(gear, UiSprites::Circle(), Color::Rgb(Palette::kShade, 0.45f));
    auto& button = gear.AddComponent<engine::Button>();
    // The icon is 36 units smaller than the disc, which leaves a dark border of 18 on each side.
    GameObject& icon = Element(gear, "Icon", kCenter, {0.f, 0.f}, {88.f, 88.f});
    Picture(icon, UiSprites::Gear(), Color::White()).SetRaycastTarget(false);
    return button;
}

engine::Button& PlayButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string caption) {
    GameObject& object = Element(parent, std::move(name), anchor, position, size);
    Panel(object, Color::Rgb(Palette::kGreen));
    auto& button = object.AddComponent<engine::Button>();
    // The box is narrowed and moved right to leave room for the triangle: on a button 500 wide it
    // is 360 wide and runs from 110 to 470. The button must be wider than 140 and taller than 40
    // for the box to have any area.
    GameObject& text = Element(object, "Caption", kCenter, {40.f, 0.f}, {size.x - 140.f, size.y - 40.f});
    OutlinedLabel(text, std::move(caption), 72.f, Color::White());
    // Anchored to the left edge, the triangle keeps its distance from it whatever the button's
    // width.
    GameObject& icon = Element(object, "Icon", {0.f, 0.5f}, {78.f, 0.f}, {64.f, 64.f});
    Picture(icon, UiSprites::PlayTriangle(), Color::White()).SetRaycastTarget(false);
    return button;
}

engine::Button& PillButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string caption) {
    GameObject& object = Element(parent, std::move(name), anchor, position, size);
    Panel(object, Color::Rgb(Palette::kShade, 0.55f));
    auto& button = object.AddComponent<engine::Button>();
    GameObject& text = Stretched(object, "Caption");
    OutlinedLabel(text, std::move(caption), 48.f, Color::White());
    return button;
}

void StarRow(GameObject& parent, float topOffset, bool lit) {
    const struct {
        const char* name;
        // Offsets from the middle star, with y up: a topOffset of -200 puts the middle star at
        // -200 and the outer two at -230. The middle one reaches 110 to each side and its
        // neighbours begin at 145, so they stay 35 apart.
        float x, y, size;
    } stars[] = {{"Star1", -230.f, -30.f, 170.f}, {"Star2", 0.f, 0.f, 220.f}, {"Star3", 230.f, -30.f, 170.f}};
    for (const auto& s : stars) {
        GameObject& star = Element(parent, s.name, kTop, {s.x, topOffset + s.y}, {s.size, s.size});
        Picture(star, UiSprites::Star(), Color::Rgb(lit ? Palette::kMoney : 0xD1D5DB)).SetRaycastTarget(false);
    }
}

} // namespace game::ui
