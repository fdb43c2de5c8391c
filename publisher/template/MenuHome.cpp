/*
 * Connects the play and settings buttons once at start, and asks the hub to check connectivity on
 * each late update.
 */
#include "publisher/template/MenuHome.h"

#include "platform/ui/Button.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/NoInternetManager.h"
#include "publisher/services/SettingManager.h"
#include "publisher/services/VTManager.h"
#include "publisher/template/TemplateMenu.h"

namespace Vantor {

void MenuHome::Start() {
    if (bPlay) {
        _play = bPlay->onClick.Add([] { AfterInterstitial(Game::States::Playing); });
    }
    if (bSetting) {
        _setting = bSetting->onClick.Add([] {
            // The hub is looked up at the click, not at start, so it may appear later than this
            // menu.
            if (VTMANAGER && VTMANAGER->settingManager) {
                VTMANAGER->settingManager->Show();
            }
        });
    }
}

void MenuHome::LateUpdate() {
    VTManager* hub = VTMANAGER.Get();
    if (!hub || !hub->noInternetManager) {
        return;
    }
    // An interstitial or rewarded ad on screen suspends the check; without an ads manager the
    // check still runs.
    if (hub->adsManager && hub->adsManager->IsInterstitialOrRewardedVisible()) {
        return;
    }
    hub->noInternetManager->CheckInternet();
}

} // namespace Vantor
