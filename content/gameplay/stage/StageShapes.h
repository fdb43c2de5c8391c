#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"
#include "platform/render/Material.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class Text;
}

// The pieces every part of stage two is made of.
namespace game::stage {

std::shared_ptr<engine::Material> Matte(engine::Color color);

// A box seen face-on, drawn and solid (or a trigger).
engine::GameObject& Block(engine::GameObject& parent, std::string name, glm::vec3 position, glm::vec2 size,
                          float angle, engine::Color color, bool trigger = false);

// A label of the stage's canvas kept over a world point; returns the text. contentOut receives the
// object shown and hidden with the target, for decorations that go with the label.
engine::Text& StageLabel(engine::GameObject& canvas, std::string name, engine::Transform& target, glm::vec3 offset,
                         std::string text, float size, engine::Color color,
                         engine::GameObject** contentOut = nullptr);

} // namespace game::stage
