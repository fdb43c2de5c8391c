#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {
class AudioSource;
class Button;
} // namespace engine

namespace game {

// Clicks for every button of the game that has no sound of its own ("ButtonPress" through the scene's
// audio manager, so the sound switch holds). It outlives scene loads: a button that reloads the scene
// (next, retry) is still heard.
class ButtonClickSound : public engine::Component {
public:
    // The run's one click sound, made on first use in the active scene and kept across loads.
    static ButtonClickSound& Ensure();

    void Awake() override;

private:
    void OnClick(engine::Button& button);

    engine::AudioSource* _source = nullptr;
    engine::Subscription _click;
};

} // namespace game
