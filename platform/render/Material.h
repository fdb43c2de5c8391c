#pragma once

#include "platform/graphics/Color.h"

#include <memory>
#include <string>

namespace engine {

// How a surface is shaded: a colour, how metallic it looks (darker face, bright rim and highlight, for
// coins) and how much it glows (1 = unlit). Renderers share a material or own a copy of it.
class Material {
public:
    explicit Material(engine::Color color = engine::Color::White(), std::string name = {})
        : _name(std::move(name)), _color(color) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    engine::Color Color() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }
    float Metallic() const { return _metallic; }
    void SetMetallic(float metallic) { _metallic = metallic; }
    float Emission() const { return _emission; }
    void SetEmission(float emission) { _emission = emission; }

private:
    std::string _name;
    engine::Color _color;
    float _metallic = 0.f;
    float _emission = 0.f;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
