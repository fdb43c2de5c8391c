/*
 * Carries a coin from its creation to its drop and its passage through doors. Awake finds the
 * scene's controllers through caches shared by the coins and subscribes to stage and rope events;
 * touching a counted coin then puts this one on the rope's count and into the funnel. Door
 * triggers lead through DoorAction either to destruction or to CoinClone, whose copies inherit the
 * list of doors already used. Timed physics switches go through DisablePhysic, and LateUpdate
 * brings gravity back after them. OnEnable and OnDisable keep the static _active list.
 */
#include "gameplay/machine/SlotObject.h"

#include "framework/levels/LevelManager.h"
#include "gameplay/stage/DoorActionController.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "screens/AudioManager.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string>

namespace Gameplay::MainSlotMachine {
namespace {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// A random (version 4) GUID in its hyphenated text form, drawn from the run's random numbers so a seeded
// run names its coins the same way every time.
std::string NewGuid() {
    std::array<unsigned, 16> bytes{};
    for (unsigned& byte : bytes) {
        byte = static_cast<unsigned>(engine::Random::Range(0, 256));
    }
    // The version goes in the high half of byte 6 and the variant in the top two bits of byte 8:
    // 0xFF becomes 0x4F in the first and 0xBF in the second.
    bytes[6] = (bytes[6] & 0x0Fu) | 0x40u;
    bytes[8] = (bytes[8] & 0x3Fu) | 0x80u;
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

// The first active T of the scene, remembered in cache: the scene's controllers outlive the coins that
// look them up, and a coin made every frame must not walk the scene each time.
template <typename T> T* FindCached(engine::Scene& scene, engine::Ref<T>& cache) {
    // A remembered object counts only while it belongs to this scene and is active; otherwise the
    // scene is searched again. A failed search is not remembered, so while no T exists each call
    // walks the scene.
    if (T* found = cache.Get(); found && &found->scene() == &scene && found->gameObject().ActiveInHierarchy()) {
        return found;
    }
    T* found = scene.FindObjectOfType<T>();
    cache = found ? engine::Ref<T>(*found) : engine::Ref<T>();
    return found;
}

engine::Ref<Controllers::RopeSpawner> cachedRopeSpawner;
engine::Ref<Controllers::FunnelController> cachedFunnel;
engine::Ref<Controllers::AudioManager> cachedAudioManager;

} // namespace

std::vector<SlotObject*> SlotObject::_active;

void SlotObject::OnEnable() { _active.push_back(this); }

void SlotObject::OnDisable() {
    // Usually among the last ones.
    const auto it = std::find(_active.rbegin(), _active.rend(), this);
    if (it != _active.rend()) {
        // base() points one element past the one a reverse iterator names, so it is advanced
        // first: for C in {A, B, C}, it.base() is the end and next(it).base() is C. Erasing keeps
        // the rest in activation order.
        _active.erase(std::next(it).base());
    }
}

void SlotObject::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    _stageCompleteSubscription =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { StageComplete(level); });
    gameObject().SetName(fmt::format("Coin - {}", NewGuid()));

    engine::Scene& current = scene();
    _ropeSpawner = FindCached(current, cachedRopeSpawner);
    _funnelController = FindCached(current, cachedFunnel);
    _audioManager = FindCached(current, cachedAudioManager);
    Play("CoinCut");

    if (!_ropeSpawner) {
        return;
    }
    // Picks up a rope that already exists, since the subscription below reports only later ones.
    if (Controllers::RopeController* rope = _ropeSpawner->CurrentRope()) {
        _currentRope = rope;
    }
    _ropeSpawnSubscription =
        _ropeSpawner->OnRopeSpawn.Add([this](Controllers::RopeController& rope) { _currentRope = &rope; });
}

void SlotObject::Play(std::string_view key) {
    if (_audioManager && audioSource) {
        _audioManager->Play(key, *audioSource, false);
    }
}

// The wait comes first even for a delay of 0, so the statements after StartRoutine still find the
// body in its old state. The body is tested after the wait because it may have gone in the
// meantime.
engine::Routine SlotObject::DisablePhysic(bool status, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (_rigidbody) {
        _rigidbody->SetIsKinematic(status);
        _rigidbody->SetUseGravity(!status);
    }
}

// Runs after every component's Update: a coin whose gravity was switched off has it back, dynamic, one
// frame later; a dropped coin is kept dynamic.
void SlotObject::LateUpdate() {
    if (!_rigidbody) {
        return;
    }
    // DisablePhysic(true, ...) switches gravity off, which meets this condition, so a kinematic
    // spell ends by itself. Without the IsRunning test more routines would pile up before the
    // first had run.
    if (((_isDrop && !_rigidbody->IsKinematic()) || !_rigidbody->UseGravity()) && !_keepDynamic.IsRunning()) {
        _keepDynamic = StartRoutine(DisablePhysic(false, 0.f));
    }
}

// The flag is set even without a current rope: the coin still joins the funnel, but a rope that
// comes later does not count it.
void SlotObject::SetObjectCollideWithRope() {
    if (_isCollideWithRope) {
        return;
    }
    if (Controllers::RopeController* rope = _currentRope.Get()) {
        StartRoutine(rope->IncreaseObjectContactCount());
    }
    _isCollideWithRope = true;
    if (_funnelController) {
        _funnelController->AddSlotObject(*this);
    }
}

// Contact spreads from coin to coin: if A is counted and B lands on A, B is counted too without
// touching the rope itself.
void SlotObject::OnCollisionEnter(const engine::Collision& collision) {
    if (_isCollideWithRope || !collision.collider) {
        return;
    }
    const auto* other = collision.gameObject().GetComponent<SlotObject>();
    if (other && other->IsCollideWithRope()) {
        SetObjectCollideWithRope();
    }
}

// Stage numbers start at 0, so this reacts to the second stage only. The random delay spreads the
// coins' sounds over 0.2 s, and the physics change follows at 2 s.
void SlotObject::StageComplete(Level& level) {
    if (level.LevelStageNumber() != 1) {
        return;
    }
    Invoke([this] { FunnelAudio(); }, engine::Random::Range(1.f, 1.2f));
    Invoke([this] { ApplyCoinForFunnel(); }, 2.f);
}

void SlotObject::FunnelAudio() {
    Play("CoinDropToFunnel");
}

// The rope collides with the coin's own collider (there are no separate rope proxies on the coin), so
// there is nothing of the rope to switch off here.
void SlotObject::ApplyCoinForFunnel() {
    if (_rigidbody) {
        _rigidbody->SetConstraints(engine::RigidbodyConstraints::None);
    }
    StartRoutine(DisablePhysic(true, 0.f));
    if (_rigidbody) {
        _rigidbody->SetVelocity(glm::vec3(0.f));
    }
    StartRoutine(DisablePhysic(false, 0.f));
    if (_funnelController) {
        transform().SetParent(&_funnelController->transform(), true);
    }
    StartRoutine(DisablePhysic(true, 5.f));
}

void SlotObject::Drop(const glm::vec3& target) {
    if (_isDrop) {
        return;
    }
    Play("CoinDrop");
    _isDrop = true;
    StartRoutine(DisablePhysic(true, 0.f));
    if (_rigidbody) {
        _rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                                   engine::RigidbodyConstraints::FreezeRotationX |
                                   engine::RigidbodyConstraints::FreezeRotationY);
    }
    if (collider) {
        // As a trigger the coin pushes nothing aside while it is moved; OnComplete makes it solid
        // again.
        collider->SetIsTrigger(true);
    }
    engine::Tweens::Move(transform(), target, 0.f).OnComplete([this] {
        transform().SetParent(nullptr, true);
        // Set after the parent is removed, so this local scale is also the world scale.
        transform().SetLocalScale(glm::vec3(1.7f));
        transform().SetEulerAngles({0.f, 180.f, 90.f});
        if (collider) {
            collider->SetIsTrigger(false);
        }
        StartRoutine(DisablePhysic(false, 0.f));
    });
}

void SlotObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kDoorTag)) {
        return;
    }
    if (std::find(_doorsInside.begin(), _doorsInside.end(), other.Id()) != _doorsInside.end()) {
        return;
    }
    // Noted even when the coin may not use doors yet, so a copy that starts inside a door must
    // leave it and enter again before DoorAction can run.
    _doorsInside.push_back(other.Id());
    if (isColliderCatchActivate) {
        DoorAction(other);
    }
}

void SlotObject::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kDoorTag)) {
        return;
    }
    // Returning here keeps the door in _doorsInside, so the repeated enter stops early in
    // OnTriggerEnter, and the coin is not armed by an exit it never made.
    if (_rigidbody && _rigidbody->IsKinematic()) {
        return;
    }
    std::erase(_doorsInside, other.Id());
    isColliderCatchActivate = true;
}

void SlotObject::DoorAction(engine::Collider& doorCollider) {
    auto* door = doorCollider.GetComponentInParent<Controllers::Door::DoorActionController>();
    if (!door) {
        return;
    }
    const int negativeLayer = engine::Physics::NameToLayer("NegativeDoor");
    if (negativeLayer >= 0 && doorCollider.gameObject().Layer() == negativeLayer) {
        if (_funnelController) {
            _funnelController->RemoveSlotObject(*this);
        }
        door->DecreaseValue();
        engine::Destroy(gameObject());
        return;
    }
    if (std::find(_doorsGainedFrom.begin(), _doorsGainedFrom.end(), door->Id()) != _doorsGainedFrom.end()) {
        return;
    }
    // Must come before CoinClone, because TakeOverTemplateValues hands this list to the copies;
    // otherwise a copy could gain from the door that made it.
    _doorsGainedFrom.push_back(door->Id());
    int coinCount = 0;
    door->CatchDoor(coinCount);
    StartRoutine(CoinClone(coinCount));
}

void SlotObject::TakeOverTemplateValues(SlotObject& copy) const {
    copy.value = value;
    copy.isColliderCatchActivate = isColliderCatchActivate;
    copy._doorsGainedFrom = _doorsGainedFrom;
    if (const engine::Rigidbody* from = _rigidbody.Get()) {
        if (engine::Rigidbody* to = copy._rigidbody.Get()) {
            to->SetMass(from->Mass());
            to->SetIsKinematic(from->IsKinematic());
            to->SetUseGravity(from->UseGravity());
            to->SetDrag(from->Drag());
            to->SetAngularDrag(from->AngularDrag());
            to->SetConstraints(from->Constraints());
            to->SetBullet(from->IsBullet());
        }
    }
    if (const engine::Collider* from = collider.Get()) {
        if (engine::Collider* to = copy.collider.Get()) {
            to->SetIsTrigger(from->IsTrigger());
            to->SetFriction(from->Friction());
            to->SetBounciness(from->Bounciness());
        }
    }
    copy.transform().SetLocalScale(transform().LocalScale());
}

// Works in two passes: the first makes each copy, switches it off and gives it to the funnel, and
// the second switches on those that survived. A copy therefore stays off until the whole stack is
// placed.
engine::Routine SlotObject::CoinClone(int coinCount) {
    _targetPos = transform().Position();
    std::vector<engine::Ref<SlotObject>> copies;
    for (int i = 0; i < coinCount; ++i) {
        if (_funnelController && _funnelController->IsFull()) {
            break;
        }
        engine::GameObject& object = engine::Instantiate(gameObject(), transform().Parent());
        auto* copy = object.GetComponent<SlotObject>();
        if (!copy) {
            engine::Destroy(object);
            continue;
        }
        TakeOverTemplateValues(*copy);
        object.SetActive(false);
        copy->_isClone = true;
        // Must follow TakeOverTemplateValues, which has just set this flag from the original.
        copy->isColliderCatchActivate = false;
        if (copy->collider) {
            copy->collider->SetIsTrigger(true);
        }
        // Copies alternate sides as they climb: i = 0, 1, 2 are offset by +0.1, -0.1, +0.1 in x
        // and 0, 0.3, 0.6 in y.
        const float dx = i % 2 == 0 ? 0.1f : -0.1f;
        object.transform().SetPosition(
            {_targetPos.x + dx, _targetPos.y + 0.3f * static_cast<float>(i), _targetPos.z});
        object.transform().SetRotation(transform().LocalRotation());
        if (_funnelController) {
            _funnelController->AddSlotObject(*copy);
        }
        Play("CoinClone");
        copies.emplace_back(copy);
    }
    for (const auto& ref : copies) {
        SlotObject* copy = ref.Get();
        if (!copy || copy->gameObject().IsDestroyQueued()) {
            continue; // the funnel was full
        }
        copy->gameObject().SetActive(true);
        if (copy->collider) {
            copy->collider->SetIsTrigger(false);
        }
    }
    co_await engine::WaitForSeconds{0.2f};
}

} // namespace Gameplay::MainSlotMachine
