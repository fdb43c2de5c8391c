/*
 * Each slot watches the machine's centre turn and throws a coin once per revolution.
 * HandleMovement() turns the angle between the centre's up and the slot's own direction into a
 * progress value t; the block slides from its start to its target with t, and the wrap of t
 * triggers CutObject(). The coin type controller supplies the prefab and the block's material
 * through an event. InitCalculations() has to run before the angles mean anything, and nothing
 * moves while the slot is locked or the machine is stopped.
 */
#include "gameplay/machine/Slot.h"

#include "framework/levels/Level.h"
#include "framework/tools/Haptic.h"
#include "gameplay/machine/MachineCoinTypeController.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Gameplay::MainSlotMachine {

using Controllers::MachineCoinTypeController;
using Controllers::MachineRotationController;

void Slot::Awake() {
    LockSlot();
    _machineRotationController = GetComponentInParent<MachineRotationController>();
    _machineCoinTypeController = GetComponentInParent<MachineCoinTypeController>();
    if (MachineCoinTypeController* coinTypes = _machineCoinTypeController.Get()) {
        _coinTypeSubscription =
            coinTypes->OnCoinObjectChange.Add([this](const CoinTypeData& data) { OnCoinObjectChange(data); });
        // The controller may have woken first and raised its event already, so the current type is
        // fetched as well. If it wakes later, the subscription delivers it.
        if (const CoinTypeData* current = coinTypes->CurrentCoinObjectData()) {
            OnCoinObjectChange(*current);
        }
    }
}

void Slot::Start() {
    InitCalculations();
}

void Slot::LockSlot() {
    for (const auto& object : lockedObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
    for (const auto& object : unlockedObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
    _isUnlocked = false;
}

void Slot::UnlockSlot() {
    for (const auto& object : lockedObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const auto& object : unlockedObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
    _isUnlocked = true;
}

void Slot::OnCoinObjectChange(const CoinTypeData& data) {
    mainSlotObject = data.CurrentCoinPrefab;
    if (objectBlock) {
        if (auto* renderer = objectBlock->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(data.CurrentCoinMaterial);
        }
    }
}

void Slot::InitCalculations() {
    if (objectBlock && objectBlockStartPos) {
        objectBlock->SetLocalPosition(objectBlockStartPos->LocalPosition());
    }
    const engine::Transform* center =
        _machineRotationController ? _machineRotationController->CenterRotateObject() : nullptr;
    // Despite the name of the field it ends up in, this points from the centre out to the slot.
    glm::vec3 direction = transform().Position() - (center ? center->Position() : glm::vec3(0.f));
    direction.z = 0.f;
    const float length = glm::length(direction);
    // A slot sitting on the centre has no direction; zero avoids a division by zero, and
    // HandleMovement() then reads an angle of 0.
    direction = length > 1e-5f ? direction / length : glm::vec3(0.f);
    _dirToCenter = NewPosByRotateZ(direction, centerAngleModifier);
}

// Positive angles turn clockwise as seen with y up: (1, 0) by 90 degrees becomes (0, -1).
glm::vec3 Slot::NewPosByRotateZ(const glm::vec3& v, float angle) {
    const float c = std::cos(glm::radians(angle));
    const float s = std::sin(glm::radians(angle));
    return {v.x * c + v.y * s, v.y * c - v.x * s, v.z};
}

void Slot::Update() {
    if (!_isUnlocked || !_machineRotationController || !_machineRotationController->IsMachineActive()) {
        return;
    }
    if (_isActivated && objectBlock) {
        glm::vec3 euler = objectBlock->LocalEulerAngles();
        euler.y += rotateSpeed * engine::Time::deltaTime();
        objectBlock->SetLocalEulerAngles(euler);
    }
    HandleMovement();
}

void Slot::HandleMovement() {
    const engine::Transform* center = _machineRotationController->CenterRotateObject();
    if (!center) {
        return;
    }
    // Flattened to the xy plane like the slot direction, so a tilt of the centre does not distort
    // the angle.
    glm::vec3 up = center->Up();
    up.z = 0.f;
    const glm::vec3 d = _dirToCenter;

    float angle = 0.f;
    const float denominator = std::sqrt(glm::dot(up, up) * glm::dot(d, d));
    if (denominator >= 1e-15f) {
        // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp
        // prevents that.
        angle = glm::degrees(std::acos(std::clamp(glm::dot(up, d) / denominator, -1.f, 1.f)));
    }
    // acos cannot tell the sides apart, so the cross product gives the sign: negative when up lies
    // clockwise of the slot. A quarter turn clockwise gives -90 and t 0.25; a quarter turn the
    // other way gives 90 and t 0.75.
    if (glm::cross(d, up).z < 0.f) {
        angle = -angle;
    }
    // Grows from 0 to 1 while the centre's up turns clockwise from D back to D.
    const float t = angle < 0.f ? -angle / 360.f : (360.f - angle) / 360.f;
    const float previous = _lastTVal;
    _lastTVal = t;

    // The knife passes the slot when t wraps from the end of its turn back to its start. A centre that
    // stands still can still read a hair lower than the frame before (its rotation is written back
    // with float noise), which must not count as a pass: a frozen machine threw a coin every other frame.
    if (t < previous && previous - t > 0.5f) {
        // The first pass after unlocking just arms the slot and starts the block moving; coins
        // come from the second pass on. A step from 0.99 to 0.01 counts as a pass, one from 0.4 to
        // 0.3999 does not.
        if (_isActivated) {
            CutObject();
        } else {
            _isActivated = true;
        }
    }
    if (_isActivated && objectBlock && objectBlockStartPos && objectBlockTargetPos) {
        objectBlock->SetLocalPosition(glm::mix(objectBlockStartPos->LocalPosition(),
                                               objectBlockTargetPos->LocalPosition(),
                                               std::clamp(t, 0.f, 1.f)));
    }
}

// Sends the block back to its start and throws a coin. The haptic and the reset happen even when
// there is no prefab or spawn point to throw from.
void Slot::CutObject() {
    Keystone::Scripts::Tools::Haptic::HapticEnemyCollide();
    if (objectBlock && objectBlockStartPos) {
        objectBlock->SetLocalPosition(objectBlockStartPos->LocalPosition());
    }
    if (!mainSlotObject || !objectSpawnPos) {
        return;
    }

    // Coins belong to the level, so they go when it is replaced.
    auto* level = GetComponentInParent<Keystone::Scripts::LevelManagement::Level>();
    engine::Scene& scene = gameObject().scene();
    scene.BeginBuild();
    engine::GameObject& coin = engine::Instantiate(*mainSlotObject, level ? &level->transform() : nullptr);
    coin.transform().SetPosition(objectSpawnPos->Position());
    // Uses the coin's local rotation as its world rotation, so the level's own rotation does not
    // tilt the throw.
    coin.transform().SetRotation(coin.transform().LocalRotation());
    scene.EndBuild();

    auto* slotObject = coin.GetComponent<SlotObject>();
    engine::Collider* collider =
        slotObject ? slotObject->GetCollider() : coin.GetComponent<engine::Collider>();
    engine::Rigidbody* body =
        slotObject ? slotObject->GetRigidbody() : coin.GetComponent<engine::Rigidbody>();
    if (collider) {
        // The coin starts solid so that it can land on ledges; DropSystem turns it into a trigger
        // later.
        collider->SetIsTrigger(false);
    }
    if (body) {
        body->SetIsKinematic(false);
        // The throw follows the coin's up axis, so it must come before the rotation set below.
        // VelocityChange ignores mass, which makes objectThrowPower a plain speed.
        body->AddForce(coin.transform().Up() * objectThrowPower, engine::ForceMode::VelocityChange);
    }

    // Physics owns x and y; the pull towards the camera writes z alone.
    const float targetZ = _machineRotationController ? _machineRotationController->ObjectRestrictZPos()
                                                     : coin.transform().Position().z;
    // The tween can outlive the coin, so it holds a Ref and checks it at each step instead of
    // keeping a raw pointer.
    engine::Ref<engine::Transform> coinTransform(coin.transform());
    engine::Tweens::Value(coin.transform().Position().z, targetZ, firstThrowDuration,
                          [coinTransform](float z) {
                              if (engine::Transform* t = coinTransform.Get()) {
                                  glm::vec3 position = t->Position();
                                  // The position is read afresh at each step and just z replaced,
                                  // which keeps the x and y that physics has produced since.
                                  position.z = z;
                                  t->SetPosition(position);
                              }
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(coin);
    // Lays the coin on its side for the spin that follows, a half turn about y over rotateAnimSec.
    coin.transform().SetEulerAngles({0.f, 0.f, 90.f});
    engine::Tweens::RotateBy(coin.transform(), {0.f, 1.f, 0.f}, 180.f, rotateAnimSec);
}

} // namespace Gameplay::MainSlotMachine
