#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Says "No video right now" over the cards when a card's advertisement face is pressed and no
// advertisement can be shown, so the press is never met with nothing. Shows for holdSeconds, then
// fades; a new press starts it again. Runs on real time: a hint may have stopped the game's clock.
class NoVideoToast : public engine::Component {
public:
    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::CanvasGroup> group;
    float holdSeconds = 1.4f;
    float fadeSeconds = 0.3f;

    static constexpr const char* kText = "No video right now";

    void Awake() override;
    void Update() override;

private:
    engine::Subscription _noVideo;
    float _shown = -1.f;
};

} // namespace game
