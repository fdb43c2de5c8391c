/*
 * Fits a root canvas to the screen and keeps it registered with its scene while enabled. Awake
 * does the first fit and subscribes to screen resizes; with a CanvasScaler present, both go
 * through its Apply, which returns here via SetScaleFactor and Refresh.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& Canvas::rectTransform() {
    return RectTransform::Of(gameObject());
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent, since the object's own canvas would always match.
    const Transform* parent = transform().Parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::SetScaleFactor(float factor) {
    // Refresh divides by the factor, so zero and negative values become 1.
    if (factor <= 0.f) {
        factor = 1.f;
    }
    _scaleFactor = factor;
    Refresh();
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) {
        return;
    }
    const glm::vec2 screen{static_cast<float>(Application::ScreenWidth()),
                           static_cast<float>(Application::ScreenHeight())};
    RectTransform& rect = rectTransform();
    // On a 1080 by 1920 screen with factor 2, the rectangle is 540 by 960, the scale of 2 brings
    // it back to screen pixels, and the position is (540, 960).
    rect.Place({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, screen / _scaleFactor);
    transform().SetLocalScale(glm::vec3(_scaleFactor, _scaleFactor, 1.f));
    transform().SetPosition({screen * 0.5f, 0.f});
}

void Canvas::Awake() {
    EventSystem::Instance(); // pointer events reach the UI from the first canvas on
    _screenResized = Application::screenResized.Add([this](int, int) {
        if (auto* scaler = GetComponent<CanvasScaler>()) {
            scaler->Apply();
        } else {
            Refresh();
        }
    });
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        scaler->Apply();
    } else {
        Refresh();
    }
}

void Canvas::OnEnable() {
    scene().System<CanvasRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* registry = scene().FindSystem<CanvasRegistry>()) {
        registry->Remove(*this);
    }
}

} // namespace engine
