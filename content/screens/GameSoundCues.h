#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {
class AudioSource;
}

namespace game {

// The sounds of the game's money moments: a ka-ching as money comes in (one at a time however fast the
// coins pay, so a stream of coins is a quick run of them, not a roar) and a fanfare when an income
// target completes. They go through the scene's audio manager, so the sound switch holds.
class GameSoundCues : public engine::Component {
public:
    float payOutInterval = 0.07f; // seconds between two pay-out sounds at the least

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnMoneyChanged(float money);
    void Play(const char* key);

    engine::AudioSource* _source = nullptr;
    float _lastMoney = 0.f;
    bool _known = false;
    float _sincePayOut = 1e9f;
    engine::Subscription _money;
    engine::Subscription _target;
};

} // namespace game
