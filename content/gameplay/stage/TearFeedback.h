#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <random>

namespace Controllers {
class RopeSpawner;
}

namespace game {

// What the player sees, hears and feels when the rope gives way: a short white flash, a small shake
// of the camera, rope chips snapping out of the tear and a snap sound.
class TearFeedback : public engine::Component {
public:
    engine::Ref<Controllers::RopeSpawner> spawner;
    engine::Ref<engine::Image> flash;
    float flashAlpha = 0.7f;
    float flashSeconds = 0.25f;
    float shakeSeconds = 0.3f;
    float shakeDistance = 0.16f; // world units at the start of the shake

    void Awake() override;
    void Update() override;

    // The flash, the shake, the chips and the sound at the rope's middle.
    void Play();

private:
    engine::Subscription _stageComplete;
    engine::AudioSource* _audio = nullptr;
    float _shake = 0.f;
    std::minstd_rand _jitter{7u};
};

} // namespace game
