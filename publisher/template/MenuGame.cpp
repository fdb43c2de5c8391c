/*
 * Wires the back button to Home through AfterInterstitial; with no button set, nothing is
 * subscribed.
 */
#include "publisher/template/MenuGame.h"

#include "platform/ui/Button.h"
#include "publisher/template/TemplateMenu.h"

namespace Vantor {

void MenuGame::Start() {
    if (bBack) {
        _click = bBack->onClick.Add([] { AfterInterstitial(Game::States::Home); });
    }
}

} // namespace Vantor
