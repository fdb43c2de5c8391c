#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Image;
class Text;
class Button;
} // namespace engine

// Small helpers for building the game's screens at the 1080 x 1920 reference, with the palette.
namespace game::ui {

struct Palette {
    static constexpr std::uint32_t kBackgroundTop = 0x2B1B5A;
    static constexpr std::uint32_t kBackgroundBottom = 0x5B3FA8;
    static constexpr std::uint32_t kStageTwoTop = 0x1E3A5F;
    static constexpr std::uint32_t kStageTwoBottom = 0x3E7CB1;
    static constexpr std::uint32_t kDarkText = 0x1F2937;
    static constexpr std::uint32_t kMoney = 0xFFD60A;
    static constexpr std::uint32_t kGreen = 0x34C759;
    static constexpr std::uint32_t kOrange = 0xFF9F0A;
    static constexpr std::uint32_t kRed = 0xFF453A;
    static constexpr std::uint32_t kGrey = 0x6B7280;
    static constexpr std::uint32_t kCoinRim = 0xC8803A;
    static constexpr std::uint32_t kCoinFace = 0xFFC83D;
    static constexpr std::uint32_t kShade = 0x111827;
};

// The coin the money counter shows, as fractions of its diameter: a rim, the face inside it and a "$"
// in the rim's colour. The application icon is drawn from the same numbers.
struct CoinProportions {
    static constexpr float kFace = 0.76f;
    static constexpr float kMark = 0.5f;
    static constexpr float kMarkFont = 0.45f;
};

constexpr float kReferenceWidth = 1080.f;
constexpr float kReferenceHeight = 1920.f;

// A screen-space canvas scaled from the reference resolution, with its sorting order.
engine::GameObject& ScreenCanvas(engine::GameObject& parent, std::string name, int sortingOrder);
// A child placed by one anchor point (both anchors equal), centred pivot.
engine::GameObject& Element(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size);
// A child that fills its parent.
engine::GameObject& Stretched(engine::GameObject& parent, std::string name);

engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::Color color,
                    bool bold = true);
// A label with the dark outline the big numbers and titles carry.
engine::Text& OutlinedLabel(engine::GameObject& object, std::string text, float size, engine::Color color);
engine::Image& Picture(engine::GameObject& object, engine::SpritePtr sprite, engine::Color color);
// A rounded panel (sliced, so the corners keep their radius at any size).
engine::Image& Panel(engine::GameObject& object, engine::Color color);
// A rounded button with a centred caption; returns the button.
engine::Button& CaptionButton(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, engine::Color color, std::string caption,
                              float captionSize);
// Makes every graphic below the object let pointers through (hints that must not block play).
void PassPointersThrough(engine::GameObject& object);

} // namespace game::ui
