#pragma once

#include "gameplay/machine/CoinTypeData.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Controllers {
class MachineRotationController;
class MachineCoinTypeController;
} // namespace Controllers

namespace Gameplay::MainSlotMachine {

// A place on a layer that throws a coin every time the machine's centre passes it. Its object block
// slides out as the knife comes around and snaps back when the coin is thrown. The first pass after
// unlocking only arms the slot.
class Slot : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> unlockedObjects;
    std::vector<engine::Ref<engine::GameObject>> lockedObjects;
    engine::Ref<engine::Transform> objectBlock;
    // Their local positions are the two ends of the block's slide.
    engine::Ref<engine::Transform> objectBlockStartPos;
    engine::Ref<engine::Transform> objectBlockTargetPos;
    engine::Ref<engine::Transform> objectSpawnPos;
    // What is thrown; follows the coin type.
    const engine::Prefab* mainSlotObject = nullptr;
    float centerAngleModifier = 0.f; // degrees, 0 to 360
    float rotateSpeed = 0.f;         // degrees per second about the block's local y
    float firstThrowDuration = 0.25f;
    float objectThrowPower = 0.5f;
    float rotateAnimSec = 0.25f;

    bool IsUnlocked() const { return _isUnlocked; }
    bool IsActivated() const { return _isActivated; }

    void UnlockSlot();
    void LockSlot();
    void OnCoinObjectChange(const CoinTypeData& data);
    void InitCalculations();
    // v turned by -angle (degrees) about z.
    static glm::vec3 NewPosByRotateZ(const glm::vec3& v, float angle);
    void CutObject();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HandleMovement();

    engine::Ref<Controllers::MachineRotationController> _machineRotationController;
    engine::Ref<Controllers::MachineCoinTypeController> _machineCoinTypeController;
    glm::vec3 _dirToCenter{0.f};
    float _lastTVal = 0.f;
    bool _isActivated = false;
    bool _isUnlocked = false;
    engine::Subscription _coinTypeSubscription;
};

} // namespace Gameplay::MainSlotMachine
