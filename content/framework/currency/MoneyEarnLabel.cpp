#include "content/framework/currency/MoneyEarnLabel.h"

#include "framework/currency/MoneyText.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdlib>

namespace game::ui {

engine::Text* MoneyEarnLabel::Show(const std::string& text, const glm::vec3& worldPosition, float upDistance,
                                   float seconds) {
    engine::Text* source = moneyEarnText.Get();
    if (!source) {
        return nullptr;
    }
    const std::size_t digits = text.find_first_of("-0123456789.");
    const float amount = digits == std::string::npos ? 0.f : std::strtof(text.c_str() + digits, nullptr);
    const double now = engine::Time::timeAsDouble();
    if (engine::Text* live = _live.Get(); live && now - _liveBorn < mergeSeconds) {
        _liveAmount += amount;
        live->SetText("+$" + Keystone::Scripts::Currency::MoneyText::DefaultText(_liveAmount));
        Pop(*live);
        return live;
    }
    engine::Transform* parent = source->transform().Parent();
    engine::GameObject& copy = parent ? parent->gameObject().AddChild("MoneyEarnText")
                                      : source->gameObject().scene().CreateObject("MoneyEarnText");
    engine::RectTransform& from = engine::RectTransform::Of(source->gameObject());
    engine::RectTransform::Of(copy).Place(from.AnchorMin(), from.AnchorMax(), from.Pivot(), {0.f, 0.f},
                                          from.SizeDelta());
    auto& label = copy.AddComponent<engine::Text>();
    label.SetText("+" + text);
    label.SetFontSize(source->FontSize());
    label.SetBold(source->Bold());
    label.SetColor(source->Color());
    label.SetOutline(source->OutlineColor(), source->OutlineWidth());
    label.SetAlignment(source->Horizontal(), source->Vertical());
    label.SetRaycastTarget(false);
    copy.SetActive(true);

    const engine::Camera* camera = engine::Camera::Main();
    glm::vec3 screen = camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
    _jitter = _jitter * 1664525u + 1013904223u;
    const float jitter = (static_cast<float>(_jitter >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f) * jitterPixels;
    screen.x += jitter;
    if (camera) {
        // Coins reach the end point up to its walls; the label stays whole on screen.
        const float width = static_cast<float>(camera->PixelWidth());
        screen.x = std::clamp(screen.x, width * 0.12f, width * 0.88f);
    }
    copy.transform().SetPosition(screen);
    const engine::Ref<engine::GameObject> handle = copy;
    engine::Tweens::Move(copy.transform(), screen + glm::vec3(jitter * 0.5f, upDistance, 0.f), seconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([handle] {
            if (handle) {
                engine::Destroy(*handle);
            }
        });
    _live = label;
    _liveAmount = amount;
    _liveBorn = now;
    Pop(label);
    return &label;
}

void MoneyEarnLabel::Pop(engine::Text& label) {
    engine::Transform& t = label.transform();
    _pop.Kill();
    t.SetLocalScale(glm::vec3(0.7f));
    _pop = engine::Tweens::Sequence();
    _pop.Append(engine::Tweens::Scale(t, glm::vec3(1.25f), 0.08f).SetEase(engine::Ease::OutQuad));
    _pop.Append(engine::Tweens::Scale(t, glm::vec3(1.f), 0.12f).SetEase(engine::Ease::InQuad));
}

} // namespace game::ui
