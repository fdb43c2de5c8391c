#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"

namespace Vantor {

class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class Map;

// The template's game: a state machine over home, playing, lose and win, each with its menu. It tells
// the hub when a game starts and ends, advances the level on a win and builds the map to play.
class Game : public VTBehaviour {
public:
    enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

    // The first game created, while it lives.
    static inline engine::Ref<Game> instance;

    // Raised on every change of state, before the menus change.
    engine::Event<States> onStateChange;

    engine::Ref<MenuHome> menuHome;
    engine::Ref<MenuGame> menuGame;
    engine::Ref<MenuLose> menuLose;
    engine::Ref<MenuWin> menuWin;
    // The map being played.
    engine::Ref<Map> map;

    States state() const { return _state; }
    // Writing the current state again does nothing.
    void SetState(States value);

    // Replaces the map by a new instance of the map to play.
    void Reset();
    // Only while playing.
    void Win();
    void Lose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HideMenus();

    States _state = States::None;
};

} // namespace Vantor
