/*
 * Merges pay-outs into one label on the screen: Show creates it or adds to it, and LateUpdate
 * counts, moves and fades it. _total is the sum aimed at and _shown the number on its way there.
 * _age runs from the first pay-out and drives the rise, while _sinceLast restarts with each
 * pay-out and drives the fade. When the fade ends, the label is destroyed and _live is cleared, so
 * the next Show begins afresh.
 */
#include "content/framework/currency/MoneyEarnLabel.h"

#include "content/kit/TextFit.h"
#include "framework/currency/MoneyText.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::ui {

engine::Text* MoneyEarnLabel::Show(const std::string& text, const glm::vec3& worldPosition, float upDistance,
                                   float seconds) {
    if (!moneyEarnText) {
        return nullptr;
    }
    // Skips a prefix to the first character that can begin a number: "+$25" gives 25, and text
    // without such a character gives 0.
    const std::size_t digits = text.find_first_of("-0123456789.");
    const float amount = digits == std::string::npos ? 0.f : std::strtof(text.c_str() + digits, nullptr);
    // Taken from each call, so a later pay-out can alter a rise already under way. The 0.01 floor
    // protects the division in Place.
    _rise = upDistance;
    _riseSeconds = std::max(seconds, 0.01f);
    engine::Text* label = _live.Get();
    if (!label) {
        const engine::Camera* camera = engine::Camera::Main();
        // The world point is turned into a screen point once, for the first pay-out. While the
        // label is up, later calls do not move it, whatever worldPosition they pass.
        label = &Spawn(camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition);
        _total = 0.f;
        _shown = amount; // the first pay-out reads at once; later ones count up to the sum
        _age = 0.f;
        // Written before Place, which measures the text to keep it inside the screen.
        Write(*label, amount);
        Place(*label);
    }
    // Reached by first and later pay-outs alike, which is why a new label starts from a _total of
    // 0. With 25 and then 10, the sum becomes 35 while _shown climbs from 25.
    _total += amount;
    _sinceLast = 0.f;
    Pop(*label);
    return label;
}

// Copies the template's looks one by one onto a new object under the same parent, so the template
// itself stays hidden and unchanged. The anchored position is left at zero because Place sets the
// real one from _born.
engine::Text& MoneyEarnLabel::Spawn(const glm::vec3& screen) {
    engine::Text& source = *moneyEarnText;
    engine::Transform* parent = source.transform().Parent();
    engine::GameObject& copy = parent ? parent->gameObject().AddChild("MoneyEarnText")
                                      : source.gameObject().scene().CreateObject("MoneyEarnText");
    engine::RectTransform& from = engine::RectTransform::Of(source.gameObject());
    engine::RectTransform::Of(copy).Place(from.AnchorMin(), from.AnchorMax(), from.Pivot(), {0.f, 0.f},
                                          from.SizeDelta());
    auto& label = copy.AddComponent<engine::Text>();
    label.SetFontSize(source.FontSize());
    label.SetBold(source.Bold());
    label.SetColor(source.Color());
    label.SetOutline(source.OutlineColor(), source.OutlineWidth());
    label.SetAlignment(source.Horizontal(), source.Vertical());
    label.SetRaycastTarget(false);
    copy.SetActive(true);
    _born = screen;
    _live = label;
    return label;
}

void MoneyEarnLabel::LateUpdate() {
    engine::Text* label = _live.Get();
    if (!label) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    _age += dt;
    _sinceLast += dt;
    // Counts up to the sum rather than jumping, whole dollars at a time while it climbs.
    _shown += (_total - _shown) * std::min(1.f, dt * countRate);
    // Closing a share of the gap each frame never quite arrives, so the last half dollar is
    // snapped. At countRate 10 and a 0.016 s frame the share is 0.16: from 25 towards 35, _shown
    // becomes 26.6 and 26 is written.
    if (std::fabs(_total - _shown) < 0.5f) {
        _shown = _total;
    }
    Write(*label, _shown == _total ? _total : std::floor(_shown));
    Place(*label);
    const float fade = std::clamp((_sinceLast - lingerSeconds) / std::max(fadeSeconds, 1e-3f), 0.f, 1.f);
    label->SetColor(label->Color().WithAlpha(1.f - fade));
    if (fade >= 1.f) {
        // Stopped first, as the sequence drives the transform that is about to be destroyed.
        _pop.Kill();
        engine::Destroy(label->gameObject());
        _live.Reset();
    }
}

void MoneyEarnLabel::Write(engine::Text& label, float amount) {
    label.SetText("+" + Keystone::Scripts::Currency::MoneyText::CompactDollars(amount));
}

void MoneyEarnLabel::Place(engine::Text& label) {
    glm::vec3 at = _born;
    // Held at 1 once the rise is over, so the label then stays at its full height. Halfway
    // through, t is 0.5 and 1 - 0.25 = 0.75 of the distance is done.
    const float t = std::min(1.f, _age / _riseSeconds);
    at.y += _rise * (1.f - (1.f - t) * (1.f - t)); // out-quad
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Canvas* canvas = label.GetComponentInParent<engine::Canvas>();
        const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
        const glm::vec2 half =
            glm::vec2(EstimateTextWidth(label.GetText(), label.FontSize(), label.OutlineWidth()),
                      label.FontSize() * 1.2f) *
            (0.5f * scale * std::max(1.f, label.transform().LocalScale().x));
        const float width = static_cast<float>(camera->PixelWidth());
        const float height = static_cast<float>(camera->PixelHeight());
        // If the label is too wide, the upper bound would drop below the lower one, which
        // std::clamp does not allow. With width 1080, half.x 600 and margin 12 the bounds would be
        // 612 and 468; the max makes both 612.
        at.x = std::clamp(at.x, half.x + screenMargin, std::max(half.x + screenMargin, width - half.x - screenMargin));
        at.y = std::clamp(at.y, half.y + screenMargin, std::max(half.y + screenMargin, height - half.y - screenMargin));
    }
    label.transform().SetPosition(at);
}

// Restarts the pop from 0.85 for each pay-out. The running sequence is killed first, so quick
// pay-outs do not leave two of them driving one scale.
void MoneyEarnLabel::Pop(engine::Text& label) {
    engine::Transform& t = label.transform();
    _pop.Kill();
    t.SetLocalScale(glm::vec3(0.85f));
    _pop = engine::Tweens::Sequence();
    _pop.Append(engine::Tweens::Scale(t, glm::vec3(1.15f), 0.07f).SetEase(engine::Ease::OutQuad));
    _pop.Append(engine::Tweens::Scale(t, glm::vec3(1.f), 0.1f).SetEase(engine::Ease::InQuad));
}

} // namespace game::ui
