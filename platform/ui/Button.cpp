/*
 * Tracks the pointer holding the button in _pressedBy, with -1 for none, and pushes the matching
 * tint to the target graphic. PointerDown claims the button; PointerUp and PointerCancel release
 * it, but only PointerUp can raise a click. LateUpdate also refreshes the tint, which picks up
 * canvas group changes that don't call the button.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        _pressedBy = -1;
    }
    UpdateTint();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

Graphic* Button::TargetGraphic() const {
    // Once a target has been set, even to null, the lookup on the object is no longer used.
    return _targetSet ? _targetGraphic.Get() : GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old && old != graphic) {
        old->SetStateTint(Color::White());
    }
    _targetGraphic = graphic;
    _targetSet = true;
    UpdateTint();
}

void Button::PointerDown(int pointerId) {
    if (IsInteractable() && _pressedBy < 0) {
        _pressedBy = pointerId;
        UpdateTint();
    }
}

void Button::PointerCancel() {
    _pressedBy = -1;
    UpdateTint();
}

void Button::PointerUp(int pointerId, bool inside) {
    // With pointer 0 holding the button, a release of pointer 1 changes nothing.
    if (_pressedBy != pointerId) {
        return;
    }
    _pressedBy = -1;
    UpdateTint();
    if (inside && IsInteractable()) {
        anyClick.Raise(*this);
        onClick.Raise();
    }
}

void Button::OnDisable() {
    _pressedBy = -1;
}

void Button::UpdateTint() {
    if (Graphic* target = TargetGraphic()) {
        target->SetStateTint(!IsInteractable() ? colors.disabled
                             : IsPressed()     ? colors.pressed
                                               : colors.normal);
    }
}

} // namespace engine
