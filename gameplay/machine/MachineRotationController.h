#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Controllers {

class MachineUnlockController;

// Turns the machine's centre about its own forward axis while a level's first stage runs, at the base
// speed times the turbo multiplier. Slots measure their revolutions against the centre's up direction,
// which must turn clockwise as seen by the camera (negative about world z): with a positive speed the
// centre's forward has to point towards the camera.
class MachineRotationController : public engine::Component {
public:
    engine::Ref<engine::Transform> centerRotateObject;
    float objectsRestrictZPos = -1.36f;
    float turboSpeedMultiplier = 2.f; // 1 to 100

    bool IsMachineActive() const { return _isRotateOn; }
    engine::Transform* CenterRotateObject() const { return centerRotateObject.Get(); }
    float ObjectRestrictZPos() const { return objectsRestrictZPos; }
    float CurrentBaseRotationSpeed() const { return _currentBaseRotationSpeed; }
    float CurrentSpeedMultiplier() const { return _currentSpeedMultiplier; }

    void ActivateSpeedMode();
    void DeActiveSpeedMode();
    // Degrees per second.
    void SetBaseRotationSpeed(float speed) { _currentBaseRotationSpeed = speed; }

    void Awake() override;
    void Update() override;

private:
    using Level = Keystone::Scripts::LevelManagement::Level;

    void OnLevelStart(Level& level);
    void OnLevelStageComplete(Level& level);
    void OnLevelComplete(Level& level);

    engine::Ref<MachineUnlockController> _machineUnlockController;
    bool _isRotateOn = false;
    float _currentBaseRotationSpeed = 0.f;
    float _currentSpeedMultiplier = 1.f;
    engine::Subscription _levelStartSubscription;
    engine::Subscription _levelCompleteSubscription;
    engine::Subscription _levelStageCompleteSubscription;
};

} // namespace Controllers
