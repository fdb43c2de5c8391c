#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

namespace app {

// Where the showcase puts what its screenshot test looks at: canvas reference pixels (1080 x 1920,
// origin bottom left) and sRGB colours.
struct ShowcaseLayout {
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kReferenceHeight = 1920.f;
    static constexpr std::uint32_t kBackgroundTop = 0x2B1B5A;
    static constexpr std::uint32_t kBackgroundBottom = 0x5B3FA8;

    static constexpr float kButtonCenterX = 540.f;
    static constexpr float kButtonCenterY = 250.f;
    static constexpr float kButtonWidth = 600.f;
    static constexpr float kButtonHeight = 170.f;
    static constexpr std::uint32_t kButtonColor = 0xFF9F0A;

    static constexpr float kBarCenterX = 540.f;
    static constexpr float kBarCenterY = 560.f;
    static constexpr float kBarWidth = 800.f;
    static constexpr float kBarHeight = 56.f;
    static constexpr float kBarFill = 0.62f;
    static constexpr std::uint32_t kBarColor = 0x111827;
    static constexpr std::uint32_t kBarFillColor = 0x34C759;

    static constexpr float kTitleCenterY = 1920.f - 120.f;
    static constexpr float kTitleWidth = 600.f;
    static constexpr float kTitleHeight = 110.f;

    // The world: an orthographic camera of size 7 centred on the origin; the rope hangs between x = -3
    // and 3 from y = kRopeEndY, sagging by kRopeSag in the middle.
    static constexpr float kCameraSize = 7.f;
    static constexpr float kRopeEndY = -0.3f;
    static constexpr float kRopeSag = 1.f;
    static constexpr std::uint32_t kRopeColor = 0xF2A541;
    static constexpr float kRopeBottomReferenceY =
        kReferenceHeight * 0.5f * (1.f + (kRopeEndY - kRopeSag) / kCameraSize);
};

// A scene that shows what the engine draws until the game's scenes exist: a turning machine with a knife
// and its trail, coins resting on a sagging rope, the level title, a money counter, a panel with a
// progress bar and a play button.
void BuildShowcase(engine::Scene& scene);

// Shows the showcase in place of whatever is loaded when asked, or when no scene is loaded at all (a
// window with no game to show).
void EnsureScene(bool showcase);

} // namespace app
