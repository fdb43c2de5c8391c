#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Vantor {

// One sound player object of the publisher's sound service, which learns of its end through
// onDestroyAction.
class SoundElement : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float time = 0.f;
    std::function<void()> onDestroyAction;

    void OnDestroy() override {
        if (onDestroyAction) {
            onDestroyAction();
        }
    }
};

} // namespace Vantor
