/*
 * Sends the next button to Home; the win itself has already advanced the level and cleared the
 * chosen map.
 */
#include "publisher/template/MenuWin.h"

#include "platform/ui/Button.h"
#include "publisher/template/TemplateMenu.h"

namespace Vantor {

void MenuWin::Start() {
    if (bNext) {
        _click = bNext->onClick.Add([] { AfterInterstitial(Game::States::Home); });
    }
}

} // namespace Vantor
