/*
 * Turns pointer events into presses on buttons. A point is resolved to the frontmost graphic that
 * catches it, and from there to the nearest button at or above that graphic. A down event starts a
 * press, moving off the button cancels it, and an up event ends it and tells the button whether
 * the pointer was still over it. The list of presses links these events by pointer id.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {

// Children draw over their parent and later siblings over earlier ones, so the search runs backwards.
Graphic* HitIn(const GameObject& object, glm::vec2 point) {
    // Returning before the children are visited rules out the whole subtree of an inactive object.
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    const auto& children = object.transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* hit = HitIn((*it)->gameObject(), point)) {
            return hit;
        }
    }
    const auto& components = object.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        // A graphic that fails one of these tests does not end the search, so whatever lies behind
        // it can still be hit.
        if (graphic && graphic->Enabled() && graphic->RaycastTarget() && graphic->Raycast(point) &&
            CanvasGroup::BlocksRaycastsOf(object)) {
            return graphic;
        }
    }
    return nullptr;
}

} // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

EventSystem::EventSystem() {
    _input = Input::pointerEvents.Add([this](const PointerEvent& e) { HandlePointer(e); });
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) const {
    const std::vector<Canvas*> canvases = CanvasRegistry::AllLoaded();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled()) {
            if (Graphic* hit = HitIn((*it)->gameObject(), screenPoint)) {
                return hit;
            }
        }
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(glm::vec2 screenPoint) const {
    Graphic* hit = Raycast(screenPoint);
    // A graphic with no button above it still gives null here: it covers the buttons behind it,
    // which are not tried.
    return hit ? hit->GetComponentInParent<Button>() : nullptr;
}

void EventSystem::HandlePointer(const PointerEvent& event) {
    // A press ends without a release when its button is disabled or deactivated meanwhile.
    std::erase_if(_presses, [](const Press& p) { return !p.button || !p.button->IsPressed(); });
    auto press = std::find_if(_presses.begin(), _presses.end(),
                              [&](const Press& p) { return p.pointerId == event.pointerId; });
    switch (event.type) {
    case PointerEventType::Down: {
        if (press != _presses.end()) {
            return;
        }
        Button* button = ButtonAt(event.position);
        // A button already held by one pointer is not pressed again by a second one.
        if (button && button->IsInteractable() && !button->IsPressed()) {
            button->PointerDown(event.pointerId);
            _presses.push_back({event.pointerId, button});
        }
        break;
    }
    case PointerEventType::Move:
        if (press != _presses.end() && ButtonAt(event.position) != press->button.Get()) {
            Ref<Button> button = press->button;
            // The entry goes before the button is called, so code run by the button finds the
            // press already ended. The copied Ref is needed because erasing invalidates the
            // iterator.
            _presses.erase(press);
            button->PointerCancel();
        }
        break;
    case PointerEventType::Up:
        if (press != _presses.end()) {
            Ref<Button> button = press->button;
            _presses.erase(press);
            button->PointerUp(event.pointerId, ButtonAt(event.position) == button.Get());
        }
        break;
    }
}

} // namespace engine
