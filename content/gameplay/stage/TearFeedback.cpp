/*
 * Plays the moment the rope tears: a white flash, two particle bursts at the rope's middle, a snap
 * sound and a camera shake. Awake subscribes to the end of a level's stage, and the end of stage
 * one calls Play. Play starts everything at once, but the shake is only a timer there, which
 * Update runs down while moving the main camera. Each effect is skipped by itself when its image,
 * rope or audio manager is absent.
 */
#include "content/gameplay/stage/TearFeedback.h"

#include "framework/levels/LevelManager.h"
#include "content/kit/ParticleBurst.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/TubeRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "screens/AudioManager.h"

#include <algorithm>

namespace game {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void TearFeedback::Awake() {
    // The snap is played through this component's own source, which Play hands to the audio
    // manager.
    _audio = &gameObject().AddComponent<engine::AudioSource>();
    _stageComplete = LevelManager::OnLevelStageComplete.Add([this](Level& level) {
        // The first stage ends exactly when its rope tears.
        if (level.levelStageNumber == 1) {
            Play();
        }
    });
}

void TearFeedback::Play() {
    if (engine::Image* image = flash.Get()) {
        image->gameObject().SetActive(true);
        image->SetColor(engine::Color::White().WithAlpha(flashAlpha));
        const engine::Ref<engine::Image> handle = *image;
        engine::Tweens::Value(flashAlpha, 0.f, flashSeconds, [handle](float a) {
            if (handle) {
                handle->SetColor(engine::Color::White().WithAlpha(a));
            }
        })
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(gameObject())
            .OnComplete([handle] {
                // Switched off after the fade, so that no invisible full-screen picture stays
                // active.
                if (handle) {
                    handle->gameObject().SetActive(false);
                }
            });
    }
    // Set, not added to, so a second tear restarts the shake at full length.
    _shake = shakeSeconds;

    Controllers::RopeController* rope = spawner ? spawner->CurrentRope() : nullptr;
    const engine::Rope* chain = rope ? rope->rope.Get() : nullptr;
    if (chain && chain->IsBuilt()) {
        // Used when the rope has no renderer or no material; otherwise the burst takes the colour
        // of the first strand.
        engine::Color color = engine::Color::Rgb(0xF2A541);
        if (!rope->ropeRenderers.empty() && rope->ropeRenderers.front() &&
            rope->ropeRenderers.front()->SharedMaterial()) {
            color = rope->ropeRenderers.front()->SharedMaterial()->Color();
        }
        // The middle particle by integer division: 41 particles give index 20, with 20 on either
        // side.
        const glm::vec3 tear = chain->ParticlePosition(chain->ParticleCount() / 2);
        ParticleBurst::Emit(gameObject(), tear, {.color = color, .count = 18, .distance = 1.3f, .size = 0.17f});
        ParticleBurst::Emit(gameObject(), tear,
                            {.color = engine::Color::White(), .count = 8, .distance = 0.9f, .size = 0.1f});
    }
    if (auto* audio = gameObject().scene().FindObjectOfType<Controllers::AudioManager>()) {
        audio->Play("RopeSnap", *_audio, false);
    }
}

// After the stage camera has placed the camera for this frame, so the offset never accumulates.
void TearFeedback::Update() {
    if (_shake <= 0.f) {
        return;
    }
    // Counted down before the camera is looked up, so the shake also runs out while there is no
    // main camera.
    _shake = std::max(0.f, _shake - engine::Time::deltaTime());
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    // The reach shrinks in step with the time left: halfway through, the offset is at most half of
    // shakeDistance on each axis. A shakeSeconds of 0 never gets to this division, because the
    // timer then starts at 0 and Update returns early.
    const float reach = shakeDistance * _shake / shakeSeconds;
    std::uniform_real_distribution<float> offset(-reach, reach);
    // Only x and y are shaken; the depth stays as the rig set it.
    camera->transform().SetPosition(camera->transform().Position() +
                                    glm::vec3(offset(_jitter), offset(_jitter), 0.f));
}

} // namespace game
