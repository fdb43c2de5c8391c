/*
 * Converts SDL mouse and touch events into pointer events in drawable pixels with y pointing up.
 * Mouse events need no memory between calls, while fingers are tracked in slots from down to up so
 * that their ids stay stable. Events of no interest yield nullopt.
 */
#include "platform/input/SdlPointerTranslator.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {

// Window units can differ from pixels on high-density displays, and SDL's y points down. With an
// 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A zero window size falls
// back to a scale of 1.
glm::vec2 FromWindow(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const float sx =
        windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.f;
    const float sy =
        windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(drawableSize.y) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the drawable size suffices: (0.25,
// 0.25) in 1600x1200 becomes (400, 900).
glm::vec2 FromNormalised(float x, float y, glm::ivec2 drawableSize) {
    return {x * static_cast<float>(drawableSize.x), (1.f - y) * static_cast<float>(drawableSize.y)};
}

} // namespace

std::optional<PointerEvent> SdlPointerTranslator::Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                                            glm::ivec2 drawableSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        const auto type = event.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up;
        return PointerEvent{type, 0, FromWindow(b.x, b.y, windowSize, drawableSize)};
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return PointerEvent{PointerEventType::Move, 0,
                            FromWindow(event.motion.x, event.motion.y, windowSize, drawableSize)};
    case SDL_FINGERDOWN: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        // The first free slot is reused before the list grows: with fingers 1 and 2 down, lifting
        // 1 lets the next finger become 1 again.
        auto free = std::find(_fingers.begin(), _fingers.end(), -1);
        if (free == _fingers.end()) {
            free = _fingers.insert(_fingers.end(), -1);
        }
        *free = f.fingerId;
        const int id = static_cast<int>(free - _fingers.begin()) + 1;
        return PointerEvent{PointerEventType::Down, id, FromNormalised(f.x, f.y, drawableSize)};
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        const auto slot = std::find(_fingers.begin(), _fingers.end(), f.fingerId);
        if (slot == _fingers.end()) {
            return std::nullopt; // a finger that went down before the window saw it
        }
        const int id = static_cast<int>(slot - _fingers.begin()) + 1;
        // The slot is marked free instead of erased, because removing it would shift the ids of
        // the fingers after it.
        if (event.type == SDL_FINGERUP) {
            *slot = -1;
            return PointerEvent{PointerEventType::Up, id, FromNormalised(f.x, f.y, drawableSize)};
        }
        return PointerEvent{PointerEventType::Move, id, FromNormalised(f.x, f.y, drawableSize)};
    }
    default:
        return std::nullopt;
    }
}

} // namespace engine
