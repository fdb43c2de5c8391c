#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <glm/vec2.hpp>

namespace engine {
class AudioSource;
class Graphic;
class RectTransform;
} // namespace engine
namespace Controllers {
class MachineRotationController;
class PlayerMachineController;
} // namespace Controllers

namespace game {

// Answers every turbo tap at once: a gold ring spreads from where the finger left the screen, the hub
// squashes and springs back, a tick plays and a light haptic follows (while the vibration switch is
// on), and a badge with the turbo factor stays up while the machine runs fast. Automatic taps, with no
// finger, squash the hub only.
class TurboFeedback : public engine::Component {
public:
    engine::Ref<Controllers::PlayerMachineController> player;
    engine::Ref<Controllers::MachineRotationController> rotation;
    engine::Ref<engine::Transform> hub;
    // An image under a screen canvas anchored at its bottom-left corner, hidden between taps.
    engine::Ref<engine::GameObject> ripple;
    // Shown while turbo runs.
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::AudioSource> audioSource;
    float rippleSeconds = 0.35f;
    float rippleStartSize = 60.f;  // reference pixels
    float rippleEndSize = 230.f;
    float squashSeconds = 0.18f;
    float squash = 0.14f; // how far the hub widens and flattens at the peak

    void Start() override;
    void LateUpdate() override;

private:
    void OnTap();

    engine::Subscription _tap;
    float _rippleAge = -1.f; // below 0: no ripple
    float _squashAge = -1.f;
    float _badgeAge = 0.f;
    bool _badgeShown = false;
};

} // namespace game
