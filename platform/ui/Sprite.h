#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture for UI images: straight-alpha RGBA pixels, bottom row first, plus the border that a sliced
// image keeps unstretched. Sprites are made in code (SpriteFactory); the renderer uploads each once.
class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
           glm::vec4 border = glm::vec4(0.f));

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    const std::vector<std::uint8_t>& Pixels() const { return _rgba; }
    // Left, bottom, right, top, in pixels.
    glm::vec4 Border() const { return _border; }
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
    glm::vec4 _border;
    std::uint64_t _id;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
