#pragma once

#include "framework/levels/Level.h"
#include "gameplay/stage/CameraPhaseAnimationDataModel.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenHandle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
}

namespace Controllers {

class MachineUnlockController;

// Moves the camera rig between the poses of a level's stages and pulls it back a step along its
// forward direction for every new layer of the machine.
//
// The rig is level content while the main camera belongs to the scene, so the camera is carried along:
// after every frame it takes the rig's pose.
class CameraController : public engine::Component {
public:
    engine::Ref<MachineUnlockController> machineUnlockController;
    float transitionDuration = 0.75f;
    float eachLayerDistanceOffset = 1.f;
    // Entry 0 for stage one, entry 1 for stage two.
    std::vector<CameraPhaseAnimationDataModel> cameraPhaseAnimationDataModel;

    void LevelStageComplete(Keystone::Scripts::LevelManagement::Level& level);
    void OnNewLayerAdded(int layerLevel);
    void StartTransition(float offset);

    glm::vec3 CurrentTarget() const { return _currentTarget; }

    void Awake() override;
    void Update() override;

private:
    engine::TweenHandle _lastTransitionTween;
    glm::vec3 _currentTarget{0.f};
    engine::Ref<engine::Camera> _mainCamera;
    engine::Subscription _layerSubscription;
    engine::Subscription _loadSubscription;
    engine::Subscription _stageSubscription;
};

} // namespace Controllers
