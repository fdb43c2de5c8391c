#pragma once

#include "framework/input/TapControl.h"
#include "framework/levels/Level.h"
#include "gameplay/machine/MachineRotationController.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Controllers {

// Turns the player's taps into turbo: each accepted tap keeps the machine fast for tapSpeedTime seconds.
class PlayerMachineController : public engine::Component {
public:
    // Every accepted tap, before turbo starts.
    engine::Event<> OnTapPressed;

    engine::Ref<Keystone::Scripts::InputController::TapControl> tapControl;
    engine::Ref<MachineRotationController> machineRotationController;
    float tapSpeedTime = 1.f;

    void Tap();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    using Level = Keystone::Scripts::LevelManagement::Level;

    void OnLevelStart(Level& level);
    void OnLevelStageComplete(Level& level);

    bool _isControllerOn = false;
    float _timer = 0.f;
    bool _isTimerOn = false;
    engine::Subscription _levelStartSubscription;
    engine::Subscription _levelStageCompleteSubscription;
    engine::Subscription _tapSubscription;
};

} // namespace Controllers
