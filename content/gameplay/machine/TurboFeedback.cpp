/*
 * Plays the visible, audible and haptic answers to a tap on the machine. Start hides the ring and
 * the badge and subscribes to the player's tap event. OnTap only restarts timers and fires the
 * one-off effects, while LateUpdate ages those timers and draws the ring and the squash from them,
 * a negative age meaning idle. The badge does not depend on taps: it follows the rotation
 * controller's speed multiplier frame by frame.
 */
#include "content/gameplay/machine/TurboFeedback.h"

#include "framework/data/DataManager.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/PlayerMachineController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/sdk/Haptics.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/AudioManager.h"
#include "screens/SettingsController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

namespace game {

void TurboFeedback::Start() {
    if (ripple) {
        ripple->SetActive(false);
    }
    if (badge) {
        badge->SetActive(false);
    }
    if (Controllers::PlayerMachineController* machine = player.Get()) {
        _tap = machine->OnTapPressed.Add([this] { OnTap(); });
    }
}

// A tap during a running squash or ring starts it again from the beginning.
void TurboFeedback::OnTap() {
    _squashAge = 0.f;
    // True only in the frame the button or finger is released, so the event must arrive in that
    // same frame for the ring, tick and haptic to follow.
    if (!engine::Input::GetMouseButtonUp(0)) {
        return; // an automatic tap: no finger to answer
    }
    if (engine::GameObject* ring = ripple.Get()) {
        const engine::Canvas* canvas = ring->GetComponentInParent<engine::Canvas>();
        // Screen pixels are divided by the canvas scale to get canvas units: at scale 2, a tap at
        // (300, 600) puts the ring at (150, 300). A missing canvas or a zero scale counts as 1.
        const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
        const glm::vec3 at = engine::Input::MousePosition();
        ring->SetActive(true);
        engine::RectTransform::Of(*ring).SetAnchoredPosition({at.x / scale, at.y / scale});
        _rippleAge = 0.f;
    }
    auto* audio = gameObject().scene().FindObjectOfType<Controllers::AudioManager>();
    if (audio && audioSource) {
        audio->Play("TurboTick", *audioSource, false);
    }
    if (Keystone::Scripts::Data::Management::DataManager::Get<bool>(
            Controllers::SettingsController::HapticDataKey)) {
        engine::Haptics::Play(engine::HapticPreset::LightImpact);
    }
}

void TurboFeedback::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (_rippleAge >= 0.f) {
        _rippleAge += dt;
        engine::GameObject* ring = ripple.Get();
        // Capped at 1, so a long frame still lands on the exact end state.
        const float t = std::min(_rippleAge / rippleSeconds, 1.f);
        if (ring) {
            // Grows fast, then slows: at t = 0.5 eased is 0.75, so with the default sizes the ring
            // is 187.5 wide at half opacity.
            const float eased = 1.f - (1.f - t) * (1.f - t);
            const float size = rippleStartSize + (rippleEndSize - rippleStartSize) * eased;
            engine::RectTransform::Of(*ring).SetSizeDelta({size, size});
            if (auto* graphic = ring->GetComponent<engine::Graphic>()) {
                graphic->SetColor(graphic->Color().WithAlpha(1.f - t));
            }
            if (t >= 1.f) {
                ring->SetActive(false);
            }
        }
        // Outside the ring check, so the timer also ends when the ring is gone.
        if (t >= 1.f) {
            _rippleAge = -1.f;
        }
    }
    if (_squashAge >= 0.f) {
        _squashAge += dt;
        const float t = std::min(_squashAge / squashSeconds, 1.f);
        // Half a sine wave, from 0 up to squash and back. At the default 0.14 the hub peaks at
        // 1.14 wide and 0.86 high, then returns to a scale of 1.
        const float s = std::sin(glm::pi<float>() * t) * squash;
        if (engine::Transform* h = hub.Get()) {
            h->SetLocalScale({1.f + s, 1.f - s, 1.f});
        }
        if (t >= 1.f) {
            _squashAge = -1.f;
        }
    }
    if (engine::GameObject* shown = badge.Get()) {
        const Controllers::MachineRotationController* machine = rotation.Get();
        const bool turbo = machine && machine->CurrentSpeedMultiplier() > 1.f;
        // Switches the badge only on a change, which also restarts its pop.
        if (turbo != _badgeShown) {
            _badgeShown = turbo;
            _badgeAge = 0.f;
            shown->SetActive(turbo);
        }
        if (turbo) {
            // Pops in, then beats gently while it lasts.
            _badgeAge += dt;
            // Shrinks from 1.35 to 1 over 0.15 seconds; halfway it is 1.175.
            const float pop = _badgeAge < 0.15f ? 1.35f - 0.35f * (_badgeAge / 0.15f) : 1.f;
            const float beat = 1.f + 0.05f * std::sin(_badgeAge * 12.f);
            shown->transform().SetLocalScale(glm::vec3(pop * beat, pop * beat, 1.f));
        }
    }
}

} // namespace game
