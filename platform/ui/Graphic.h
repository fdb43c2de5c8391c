#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class RectTransform;
class UiDrawList;

// Base of everything a canvas draws: a colour, a rectangle and whether it catches pointers.
class Graphic : public Component {
public:
    engine::Color Color() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }
    // Whether pointers stop at this graphic (and reach the button it belongs to).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& rectTransform();
    const RectTransform* GetRectTransform() const;
    // The root canvas above this graphic, if any.
    Canvas* GetCanvas() const;
    // The colour drawn: the colour, tinted by a button's state.
    engine::Color DrawColor() const { return _color * _tint; }
    void SetStateTint(const engine::Color& tint) { _tint = tint; }
    // Whether a screen point falls inside the rectangle.
    bool Raycast(glm::vec2 screenPoint) const;

    // Adds what this graphic draws; toScreen maps its local space to screen pixels and alpha is the
    // product of the canvas groups above it.
    virtual void Populate(UiDrawList& list, const glm::mat4& toScreen, float alpha) const = 0;

    void Awake() override;

private:
    engine::Color _color = engine::Color::White();
    engine::Color _tint = engine::Color::White();
    bool _raycastTarget = true;
};

} // namespace engine
