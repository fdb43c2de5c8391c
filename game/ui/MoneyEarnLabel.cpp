/*
 * Builds a throwaway label from the template's layout and style and hands it to a tween that lifts
 * and finally destroys it, so several labels can be rising at once.
 */
#include "game/ui/MoneyEarnLabel.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace game::ui {

engine::Text* MoneyEarnLabel::Show(const std::string& text, const glm::vec3& worldPosition, float upDistance,
                                   float seconds) {
    engine::Text* source = moneyEarnText.Get();
    if (!source) {
        return nullptr;
    }
    engine::Transform* parent = source->transform().Parent();
    // Sharing the template's parent keeps the copied anchors relative to the same rectangle; a
    // template without a parent gets a sibling at the scene's root.
    engine::GameObject& copy = parent ? parent->gameObject().AddChild("MoneyEarnText")
                                      : source->gameObject().scene().CreateObject("MoneyEarnText");
    engine::RectTransform& from = engine::RectTransform::Of(source->gameObject());
    engine::RectTransform::Of(copy).Place(from.AnchorMin(), from.AnchorMax(), from.Pivot(), {0.f, 0.f},
                                          from.SizeDelta());
    auto& label = copy.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(source->FontSize());
    label.SetBold(source->Bold());
    label.SetColor(source->Color());
    label.SetOutline(source->OutlineColor(), source->OutlineWidth());
    label.SetAlignment(source->Horizontal(), source->Vertical());
    label.SetRaycastTarget(false);
    copy.SetActive(true);

    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the world position is used as screen pixels unchanged.
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
    copy.transform().SetPosition(screen);
    // The label may be destroyed before the tween completes, so the callback holds a checked
    // reference, not a bare pointer.
    const engine::Ref<engine::GameObject> handle = copy;
    engine::Tweens::Move(copy.transform(), screen + glm::vec3(0.f, upDistance, 0.f), seconds)
        .OnComplete([handle] {
            if (handle) {
                engine::Destroy(*handle);
            }
        });
    // Valid only until the tween completes, so callers must not keep it longer.
    return &label;
}

} // namespace game::ui
