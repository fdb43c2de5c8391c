/*
 * Runs the template as a state machine: Start enters Home, which builds a map, and menu or map
 * buttons then lead to Playing, on to Win or Lose, and back to Home. Each change goes through
 * SetState, which stores the state, tells the listeners, then does the work of the new state and
 * swaps the menus. The chosen map template is kept in RESOURCESMANAGER, so a loss replays it,
 * while a win clears it and advances the level, and the next Home chooses again.
 */
#include "publisher/template/Game.h"

#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "publisher/services/VTManager.h"
#include "publisher/template/DataManager.h"
#include "publisher/template/Map.h"
#include "publisher/template/MenuGame.h"
#include "publisher/template/MenuHome.h"
#include "publisher/template/MenuLose.h"
#include "publisher/template/MenuWin.h"
#include "publisher/template/ResourcesManager.h"

namespace Vantor {

void Game::Awake() {
    VTBehaviour::Awake();
    if (!instance) {
        instance = this;
    }
    GAME = this;
}

void Game::Start() { SetState(States::Home); }

void Game::OnDestroy() {
    // A later game must not clear the reference to the first one when it goes; GAME differs in
    // that it follows the latest game to wake.
    if (instance.Get() == this) {
        instance = {};
    }
    if (GAME.Get() == this) {
        GAME = {};
    }
}

void Game::HideMenus() {
    if (menuHome) {
        menuHome->Hide();
    }
    if (menuGame) {
        menuGame->Hide();
    }
    if (menuLose) {
        menuLose->Hide();
    }
    if (menuWin) {
        menuWin->Hide();
    }
}

void Game::SetState(States value) {
    if (value == _state) {
        return;
    }
    // Stored before the event, so a listener that reads state() already sees the new value.
    _state = value;
    onStateChange.Raise(value);
    switch (value) {
    case States::Home:
        HideMenus();
        if (menuHome) {
            menuHome->Display();
        }
        // The map is built on entering Home, not Playing, so play starts on a map that is already
        // there.
        Reset();
        break;
    case States::Playing:
        if (VTMANAGER) {
            VTMANAGER->OnGameStarted(DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL);
        }
        HideMenus();
        if (menuGame) {
            menuGame->Display();
        }
        break;
    case States::Lose:
        if (VTMANAGER) {
            VTMANAGER->OnGameFinished(false, 0.f);
        }
        HideMenus();
        if (menuLose) {
            menuLose->Display();
        }
        break;
    case States::Win:
        if (RESOURCESMANAGER) {
            RESOURCESMANAGER->mapLast = nullptr;
        }
        if (VTMANAGER) {
            VTMANAGER->OnGameFinished(true, 0.f);
        }
        // Comes after OnGameFinished, so the hub hears of the win while the stored level is still
        // the one just played.
        if (DATAMANAGER) {
            DATAMANAGER->NextLevel();
        }
        HideMenus();
        if (menuWin) {
            menuWin->Display();
        }
        break;
    case States::None:
        break;
    }
}

void Game::Reset() {
    if (map) {
        engine::Destroy(map->gameObject());
        map = {};
    }
    if (!RESOURCESMANAGER) {
        return;
    }
    if (const engine::Prefab* chosen = RESOURCESMANAGER->GetMap()) {
        engine::GameObject& built = engine::Instantiate(*chosen, &gameObject().transform());
        map = built.GetComponent<Map>();
    }
    // Comes after the new map is built, so that the assets it needs are in use by the time unused
    // ones are dropped.
    RESOURCESMANAGER->UnloadUnusedAssets();
}

void Game::Win() {
    if (_state == States::Playing) {
        SetState(States::Win);
    }
}

void Game::Lose() {
    if (_state == States::Playing) {
        SetState(States::Lose);
    }
}

} // namespace Vantor
