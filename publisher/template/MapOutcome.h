#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"
#include "publisher/template/Game.h"

namespace engine {
class Button;
}

namespace Vantor {

// A button on a sample map that ends the game being played as a win or a loss; shown only while a
// game is being played.
class MapOutcome : public VTBehaviour {
public:
    engine::Ref<engine::Button> button;
    bool win = true;

    void Start() override;

private:
    void Follow(Game::States state);

    engine::Subscription _click;
    engine::Subscription _states;
};

} // namespace Vantor
