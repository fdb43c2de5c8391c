/*
 * Ties a map button to the game: it shows or hides on each state change, and a click asks for a
 * win or a loss, which Game accepts only while playing.
 */
#include "publisher/template/MapOutcome.h"

#include "platform/ui/Button.h"

namespace Vantor {

void MapOutcome::Follow(Game::States state) {
    if (button) {
        button->gameObject().SetActive(state == Game::States::Playing);
    }
}

void MapOutcome::Start() {
    if (!button) {
        return;
    }
    if (GAME) {
        _states = GAME->onStateChange.Add([this](Game::States s) { Follow(s); });
        // The event reports later changes only, so the present state is applied by hand.
        Follow(GAME->state());
    }
    _click = button->onClick.Add([this] {
        if (!GAME) {
            return;
        }
        if (win) {
            GAME->Win();
        } else {
            GAME->Lose();
        }
    });
}

} // namespace Vantor
