#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEvent.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Button;
class Graphic;

// Routes pointer events to the UI: the topmost graphic that catches pointers under the pointer, across
// every loaded scene's canvases, decides which button (itself or its nearest parent button) is pressed.
// It follows Input's events from the first canvas on.
class EventSystem {
public:
    static EventSystem& Instance();

    void HandlePointer(const PointerEvent& event);
    // The topmost graphic under a screen point that catches pointers.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    // Whether a screen point is over a UI element that catches pointers.
    bool IsPointerOverGameObject(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    // Forgets presses in progress (tests, scene of a fresh run).
    void Reset() { _presses.clear(); }

private:
    EventSystem();

    struct Press {
        int pointerId;
        Ref<Button> button;
    };
    Button* ButtonAt(glm::vec2 screenPoint) const;

    std::vector<Press> _presses;
    Subscription _input;
};

} // namespace engine
