/*
 * Turns queued pointer events into per-frame button state and a position. The Push methods just
 * append; BeginFrame drains the queue, updates the held pointers and the primary one, then raises
 * each accepted event. The getters read the result until the next BeginFrame, masked while input
 * is suspended.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

void Input::PushEvent(const PointerEvent& event) {
    _queue.push_back(event);
}
void Input::PushDown(glm::vec2 position, int pointerId) {
    PushEvent({PointerEventType::Down, pointerId, position});
}
void Input::PushMove(glm::vec2 position, int pointerId) {
    PushEvent({PointerEventType::Move, pointerId, position});
}
void Input::PushUp(glm::vec2 position, int pointerId) {
    PushEvent({PointerEventType::Up, pointerId, position});
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && !_suspended && _pressed;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && !_suspended && _primary >= 0;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && !_suspended && _released;
}

void Input::SetGameInputSuspended(bool suspended) {
    // Pointers are still tracked while suspended, so one held across the resume reads as held
    // straight away, without a new press.
    _suspended = suspended;
    if (!suspended) {
        // The release that closed the overlay is not a tap on the game.
        _pressed = false;
        _released = false;
    }
}
glm::vec3 Input::MousePosition() {
    return {_position, 0.f};
}

void Input::BeginFrame() {
    // Cleared before the events are applied. A tap within one frame then sets both pressed and
    // released, while held reads false.
    _pressed = false;
    _released = false;
    // Listeners may queue more events (a bot reacting to a click); those wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(_queue);
    for (const PointerEvent& e : events) {
        const bool held = std::find(_held.begin(), _held.end(), e.pointerId) != _held.end();
        bool primaryEvent = false;
        switch (e.type) {
        case PointerEventType::Down:
            if (held) {
                continue; // a repeated down without an up: keep the first
            }
            _held.push_back(e.pointerId);
            // Pointers already held are not promoted when the primary lifts; the next one to go
            // down takes over.
            if (_primary < 0) {
                _primary = e.pointerId;
                _pressed = true;
            }
            primaryEvent = e.pointerId == _primary;
            break;
        case PointerEventType::Up:
            if (!held) {
                continue;
            }
            std::erase(_held, e.pointerId);
            // Must be worked out before _primary is reset, or the release position would be lost.
            primaryEvent = e.pointerId == _primary;
            if (primaryEvent) {
                _primary = -1;
                _released = true;
            }
            break;
        case PointerEventType::Move:
            // With no primary, a move counts as hovering if nothing is held; a leftover second
            // finger doesn't shift the position.
            primaryEvent = _primary < 0 ? _held.empty() : e.pointerId == _primary;
            break;
        }
        if (primaryEvent) {
            _position = e.position;
        }
        // Raised after the state update, so a listener reading MousePosition sees this event's
        // position if it was the primary's.
        pointerEvents.Raise(e);
    }
}

void Input::Reset() {
    _queue.clear();
    _held.clear();
    _primary = -1;
    _pressed = false;
    _released = false;
    _position = glm::vec2(0.f);
    _suspended = false;
}

} // namespace engine
