/*
 * Keeps the money labels in step with CurrencyController. Awake subscribes to its money event,
 * Start writes the current amount once, and each later event runs UpdateUI, which bounces the coin
 * and gives the labels one shared text. The coin's rest scale is read once, in Awake, so a bounce
 * that interrupts another still returns to the true size.
 */
#include "framework/ui/UICurrencyCanvas.h"

#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <fmt/format.h>

namespace Keystone::Scripts::UI {

using Currency::CurrencyController;

void UICurrencyCanvas::Awake() {
    UIView::Awake();
    _camera = engine::Camera::Main();
    if (coinIcon) {
        _firstCoinScale = coinIcon->transform().LocalScale();
    }
    _moneyChanged = CurrencyController::OnMoneyChanged.Add([this](float money) { UpdateUI(money); });
}

void UICurrencyCanvas::Start() {
    UIView::Start();
    UpdateUI(CurrencyController::Instance().Money());
}

void UICurrencyCanvas::OnDestroy() {
    UIView::OnDestroy();
    _moneyChanged.Reset();
}

void UICurrencyCanvas::UpdateUI(float money) {
    BounceCoin();
    const std::string text = MoneyLabel(money);
    for (const engine::Ref<engine::Text>& label : currencyTMP) {
        if (label) {
            label->SetText(text);
        }
    }
}

std::string UICurrencyCanvas::MoneyLabel(float money) {
    // Judged by size without sign, so a large negative amount is shortened as well; an amount
    // exactly at kCompactFrom is already compact.
    if (std::fabs(money) >= Currency::MoneyText::kCompactFrom) {
        return Currency::MoneyText::CompactDollars(money);
    }
    return fmt::format("${}", Currency::MoneyText::DefaultText(Currency::MoneyText::RoundToCents(money)));
}

void UICurrencyCanvas::BounceCoin() {
    if (!coinIcon) {
        return;
    }
    // The next bounce starts from wherever this one has got to; replacing it keeps the icon from being
    // left at an enlarged scale by two bounces fighting over it.
    _bounce.Kill();
    engine::Transform& icon = coinIcon->transform();
    const glm::vec3 first = _firstCoinScale;
    const engine::Ref<engine::Image> image = coinIcon;
    // Grows by 0.5 on each axis, 1 to 1.5 for a unit scale, then shrinks back. The second half
    // goes into the same handle, so Kill reaches whichever half is running.
    _bounce = engine::Tweens::Scale(icon, first + glm::vec3(0.5f), 0.2f)
                  .SetEase(engine::Ease::InBounce)
                  .OnComplete([this, image, first] {
                      if (image) {
                          _bounce = engine::Tweens::Scale(image->transform(), first, 0.2f)
                                        .SetEase(engine::Ease::InBounce);
                      }
                  });
}

} // namespace Keystone::Scripts::UI
