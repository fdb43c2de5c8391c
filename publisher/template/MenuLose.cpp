/*
 * Sends the retry button to Home, where Game::Reset rebuilds the same map template, since a loss
 * leaves it chosen.
 */
#include "publisher/template/MenuLose.h"

#include "platform/ui/Button.h"
#include "publisher/template/TemplateMenu.h"

namespace Vantor {

void MenuLose::Start() {
    if (bRetry) {
        _click = bRetry->onClick.Add([] { AfterInterstitial(Game::States::Home); });
    }
}

} // namespace Vantor
