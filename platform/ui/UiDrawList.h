#pragma once

#include "platform/ui/Sprite.h"
#include "platform/ui/UiVertex.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Text;

// What the canvases draw this frame, back to front, independent of the graphics backend: runs of
// triangles that share a sprite, and labels that the backend rasterises.
class UiDrawList {
public:
    struct Command {
        SpritePtr sprite;           // triangles: their picture (white when the image has none)
        const Text* text = nullptr; // a label instead of triangles
        glm::mat4 toScreen{1.f};    // label: its local space to screen pixels
        glm::vec4 color{1.f};       // label: tint and alpha
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    // Walks the canvases in the given order (bottom first), each in hierarchy order.
    void Build(const std::vector<Canvas*>& canvases);
    void Clear();

    // Graphics add triangles between these two calls; consecutive runs with one sprite merge.
    std::vector<UiVertex>& BeginTriangles(const SpritePtr& sprite);
    void EndTriangles();
    void AddText(const Text& text, const glm::mat4& toScreen, glm::vec4 color);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<Command>& Commands() const { return _commands; }

private:
    void Walk(const GameObject& object, const glm::mat4& parentToScreen, float alpha);

    std::vector<UiVertex> _vertices;
    std::vector<Command> _commands;
    SpritePtr _openSprite;
    std::size_t _openStart = 0;
};

} // namespace engine
