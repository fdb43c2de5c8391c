#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Button;
}

// The pieces the game's menus and result screens are made of, for every screen that should look like
// them: a dimmed backdrop that catches pointers, an opaque white card, a ribbon title, the round gear,
// a green play button with its triangle, a row of stars. Sizes are at the 1080 x 1920 reference.
namespace game::ui {

// Fills the canvas with the dark shade; it catches pointers, so nothing under it is pressed through.
engine::GameObject& DimBackdrop(engine::GameObject& canvas, float alpha = 0.6f);
// An opaque rounded white card: what is under it never shows through its texts.
engine::GameObject& Card(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size);
// A ribbon banner with an outlined white caption.
engine::GameObject& RibbonTitle(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, engine::Color color, std::string caption);
// The round dark button with the white gear.
engine::Button& GearButton(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position);
// A green rounded button with a play triangle before its caption.
engine::Button& PlayButton(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string caption);
// A small dark pill with a white caption (back, skip).
engine::Button& PillButton(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string caption);
// Three stars, the middle one higher and bigger, centred on the parent's top edge at the given depth;
// lit in gold or unlit in grey.
void StarRow(engine::GameObject& parent, float topOffset, bool lit);

} // namespace game::ui
