/*
 * Animates the rig with tweens and copies its pose to the main camera each frame. A level load and
 * a stage change both end in LevelStageComplete, which picks the pose by stage number, while a
 * layer unlock goes through StartTransition. The rig's step-back target is kept in _currentTarget,
 * apart from its actual position.
 */
#include "gameplay/stage/CameraController.h"

#include "framework/levels/LevelManager.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace Controllers {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void CameraController::Awake() {
    _currentTarget = transform().Position();
    _mainCamera = engine::Camera::Main();
    if (machineUnlockController) {
        _layerSubscription = machineUnlockController->OnLayerUnlock.Add([this](int layer) { OnNewLayerAdded(layer); });
    }
    _loadSubscription = LevelManager::OnLevelLoadComplete.Add([this](Level& level) { LevelStageComplete(level); });
    _stageSubscription = LevelManager::OnLevelStageComplete.Add([this](Level& level) { LevelStageComplete(level); });
}

void CameraController::LevelStageComplete(Level& level) {
    const int stage = level.LevelStageNumber();
    if (stage < 0 || static_cast<std::size_t>(stage) >= cameraPhaseAnimationDataModel.size()) {
        return;
    }
    // Copied by value because the delayed callback below uses it after this method has returned.
    const CameraPhaseAnimationDataModel data = cameraPhaseAnimationDataModel[static_cast<std::size_t>(stage)];
    engine::Tweens::Rotate(transform(), data.cameraRotation, data.animationTime).SetDelay(data.delayTime);
    const engine::Ref<engine::Camera> camera = _mainCamera;
    // The switch to orthographic sits in OnStart so that it waits for the delay, and the size
    // tween starts from the size the camera has then. A pose not marked orthographic leaves
    // projection and size alone.
    engine::Tweens::Move(transform(), data.cameraPosition, data.animationTime)
        .SetDelay(data.delayTime)
        .OnStart([camera, data] {
            engine::Camera* cam = camera.Get();
            if (!cam || !data.isOrthographic) {
                return;
            }
            cam->SetOrthographic(true);
            engine::Tweens::Value(cam->OrthographicSize(), data.cameraSize, data.animationTime, [camera](float size) {
                if (engine::Camera* c = camera.Get()) {
                    c->SetOrthographicSize(size);
                }
            }).SetTarget(cam->gameObject());
        });
}

void CameraController::OnNewLayerAdded(int) {
    StartTransition(eachLayerDistanceOffset);
}

void CameraController::StartTransition(float offset) {
    _lastTransitionTween.Kill();
    // Steps add up from the last target, not from the current position, so an unlock during a move
    // loses no distance: with offset 1, two quick unlocks end 2 units back.
    _currentTarget = _currentTarget - transform().Forward() * offset;
    _lastTransitionTween =
        engine::Tweens::Move(transform(), _currentTarget, transitionDuration).SetEase(engine::Ease::Linear);
}

// In Update, before anything reads the camera in LateUpdate (the world labels), so the labels and the
// picture use the same pose.
void CameraController::Update() {
    engine::Camera* camera = _mainCamera.Get();
    // If the camera sits on the rig itself, there is nothing to copy.
    if (!camera || &camera->gameObject() == &gameObject()) {
        return;
    }
    camera->transform().SetPosition(transform().Position());
    camera->transform().SetRotation(transform().Rotation());
}

} // namespace Controllers
