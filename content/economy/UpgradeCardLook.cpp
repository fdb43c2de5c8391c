/*
 * Repaints the card in each LateUpdate from state that others left in its widgets: the cost text
 * tells whether the card is maxed, the button whether it can be paid. The icon's first colour is
 * all it remembers.
 */
#include "content/economy/UpgradeCardLook.h"

#include "economy/UpgradeButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

const engine::Color kMaxIcon = engine::Color::Rgb(0x6B7280);

} // namespace

void UpgradeCardLook::Start() {
    if (icon) {
        // Kept so LateUpdate can put the colour back when the card is not maxed.
        _iconColor = icon->Color();
    }
}

void UpgradeCardLook::LateUpdate() {
    const bool maxed = costText && costText->GetText() == kMaxText;
    if (maxLabel && maxLabel->ActiveSelf() != maxed) {
        maxLabel->SetActive(maxed);
    }
    if (maxed) {
        if (moneyPanel && moneyPanel->ActiveSelf()) {
            moneyPanel->SetActive(false);
        }
        if (upgrade) {
            upgrade->Activate(false);
        }
    }
    if (icon) {
        icon->SetColor(maxed ? kMaxIcon : _iconColor);
    }
    const bool payable = button && button->IsInteractable();
    const float alpha = payable ? 1.f : 0.6f;
    if (pill) {
        pill->SetColor(payable ? pillColor : dimPillColor);
    }
    if (pillCoin) {
        // Replaces the alpha instead of multiplying it, so the dimming does not build up frame
        // after frame.
        pillCoin->SetColor(pillCoin->Color().WithAlpha(alpha));
    }
    if (costText) {
        costText->SetColor(costText->Color().WithAlpha(alpha));
    }
}

} // namespace game
