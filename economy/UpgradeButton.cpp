/*
 * Keeps a button's two faces and its pressable state, and requests an interstitial when it is
 * clicked on its money face. The face flag is set along with the panels, and the click handler
 * reads it to decide whether to make the request.
 */
#include "economy/UpgradeButton.h"

#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

namespace UI {

void UpgradeButton::Awake() {
    _button = GetComponent<engine::Button>();
    // Added at creation, so it runs before the upgrade controller's handler on the same click.
    if (_button) {
        _clickSubscription = _button->onClick.Add([this] { OnClick(); });
    }
}

void UpgradeButton::ActivateAd() {
    if (adPanel) {
        adPanel->SetActive(true);
    }
    if (moneyPanel) {
        moneyPanel->SetActive(false);
    }
    _isAdActive = true;
}

void UpgradeButton::ActivateMoney() {
    if (moneyPanel) {
        moneyPanel->SetActive(true);
    }
    if (adPanel) {
        adPanel->SetActive(false);
    }
    _isAdActive = false;
}

void UpgradeButton::Activate(bool status) {
    if (_button) {
        _button->SetInteractable(status);
    }
    // The picture lists are matched to the images by index, and the loop stops at the shorter
    // list, so surplus images keep their current sprite.
    const auto& sprites = status ? activeSprite : passiveSprite;
    for (std::size_t k = 0; k < images.size() && k < sprites.size(); ++k) {
        if (images[k]) {
            images[k]->SetSprite(sprites[k]);
        }
    }
}

void UpgradeButton::OnClick() {
    // The advertisement face makes no interstitial request.
    if (!_isAdActive) {
        RequestInterstitial();
    }
}

void UpgradeButton::RequestInterstitial() {
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    // With no hub or no ads manager the click goes on without an interstitial.
    if (hub && hub->adsManager) {
        hub->adsManager->ShowInterstitial(nullptr, -1.f, false);
    }
}

} // namespace UI
