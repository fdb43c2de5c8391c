/*
 * Hands the state change to the ads manager as a callback when the hub has one, and otherwise
 * makes it directly.
 */
#include "publisher/template/TemplateMenu.h"

#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {

void AfterInterstitial(Game::States next) {
    auto go = [next] {
        // The game is looked up when the callback runs, since it may have gone by then.
        if (Game::instance) {
            Game::instance->SetState(next);
        }
    };
    VTManager* hub = VTBehaviour::VTMANAGER.Get();
    if (hub && hub->adsManager) {
        hub->adsManager->ShowInterstitial(go, -1.f, false);
    } else {
        go();
    }
}

} // namespace Vantor
