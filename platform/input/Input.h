#pragma once

#include "platform/core/Event.h"
#include "platform/input/PointerEvent.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// The primary pointer (left mouse button or first finger) as the game reads it, frame by frame.
//
// Events are queued (by the window's event translation or by a test) and applied at the start of the
// next frame, so "pressed" and "released" hold for exactly one frame. The primary pointer is the one that
// went down while no other was held; other fingers are passed on to pointerEvents but do not move it.
class Input {
public:
    static void PushEvent(const PointerEvent& event);
    // Convenience for tests and bots: a tap is down then up at one place in the same frame.
    static void PushDown(glm::vec2 position, int pointerId = 0);
    static void PushMove(glm::vec2 position, int pointerId = 0);
    static void PushUp(glm::vec2 position, int pointerId = 0);

    // Pointer button 0 is the primary pointer; other buttons read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen position of the primary pointer (z = 0); the last position seen while none is held.
    static glm::vec3 MousePosition();
    // Pointers currently held (mouse and fingers).
    static int PointerCount() { return static_cast<int>(_held.size()); }

    // While a system overlay (a full-screen advertisement) covers the game, the game reads no pointer:
    // pressed, held and released read false. The UI still receives every event.
    static void SetGameInputSuspended(bool suspended);
    static bool GameInputSuspended() { return _suspended; }

    // Every event applied, in order (the UI's event system listens here).
    static inline Event<const PointerEvent&> pointerEvents;

    // Events pushed and not yet applied, oldest first (a recorder tells the device's from the rest).
    static const std::vector<PointerEvent>& Queued() { return _queue; }

    // Frame loop only: applies the queued events.
    static void BeginFrame();
    // Forgets pointers and queued events (tests, scene of a fresh run). Listeners stay.
    static void Reset();

private:
    static inline std::vector<PointerEvent> _queue;
    static inline std::vector<int> _held;
    static inline int _primary = -1;
    static inline bool _pressed = false;
    static inline bool _released = false;
    static inline glm::vec2 _position{0.f};
    static inline bool _suspended = false;
};

} // namespace engine
