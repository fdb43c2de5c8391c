#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

class VTManager;
class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

// Common base of the publisher's template components and of its store: each copies the hub reference
// when it wakes, if none is held yet. The template's components register themselves here, so that
// each reaches the others without a search.
class VTBehaviour : public engine::Component {
public:
    static inline engine::Ref<VTManager> VTMANAGER;
    static inline engine::Ref<Game> GAME;
    static inline engine::Ref<DataManager> DATAMANAGER;
    static inline engine::Ref<ResourcesManager> RESOURCESMANAGER;
    static inline engine::Ref<Player> PLAYER;
    static inline engine::Ref<Cam> CAM;

    void Awake() override;

    void Display();
    void Hide();
};

} // namespace Vantor
