#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

namespace engine {

class Graphic;

// Tints of a button's target graphic by state.
struct ButtonColors {
    Color normal = Color::White();
    Color pressed{0.784f, 0.784f, 0.784f, 1.f};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
};

// A pressable control. A click is a press and a release inside the same button by the same pointer
// while the button is pressable; moving the pointer off the button cancels the press. Click listeners
// run in the order they were added.
class Button final : public Component {
public:
    // The pressable flag; a button under a canvas group that is not interactable is not pressable either.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool IsPressed() const { return _pressedBy >= 0; }

    // The graphic tinted by the state; by default the first graphic on the button's object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    ButtonColors colors;

    Event<> onClick;
    // Every click of any button, raised just before that button's own listeners (one click sound for
    // all of them).
    static inline Event<Button&> anyClick;

    // The event system's side.
    void PointerDown(int pointerId);
    void PointerCancel();
    // Raises onClick when the release ends a press of this pointer inside the button.
    void PointerUp(int pointerId, bool inside);

    void Awake() override { UpdateTint(); }
    void LateUpdate() override { UpdateTint(); }
    void OnDisable() override;

private:
    void UpdateTint();

    bool _interactable = true;
    int _pressedBy = -1;
    Ref<Graphic> _targetGraphic;
    bool _targetSet = false;
};

} // namespace engine
