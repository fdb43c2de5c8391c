#pragma once

#include "publisher/services/VTBehaviour.h"
#include "publisher/template/Game.h"

namespace Vantor {

// What every menu button of the template does first: offer an interstitial at the break, then go on
// to the state (at once when none is shown).
void AfterInterstitial(Game::States next);

} // namespace Vantor
