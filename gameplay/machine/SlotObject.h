#pragma once

#include "framework/levels/Level.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace Controllers {
class AudioManager;
class FunnelController;
class RopeController;
class RopeSpawner;
} // namespace Controllers

namespace Gameplay::MainSlotMachine {

// A coin: thrown by a slot, counted on the rope, carried by the funnel, dropped, multiplied or swallowed
// at doors and paid at the end point. Its body sits on the coin's own object.
class SlotObject : public engine::Component {
public:
    // Entering a door counts only while set; copies start without it until they leave their door.
    bool isColliderCatchActivate = true;
    // Money paid at the end point.
    float value = 0.f;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::AudioSource> audioSource;

    bool IsDrop() const { return _isDrop; }
    bool IsClone() const { return _isClone; }
    bool IsCollideWithRope() const { return _isCollideWithRope; }
    float Value() const { return value; }
    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    engine::Collider* GetCollider() const { return collider.Get(); }

    // Released by the funnel at target; then it falls freely in the plane of the screen.
    void Drop(const glm::vec3& target);
    // Counts the coin on the current rope once.
    void SetObjectCollideWithRope();
    void DoorAction(engine::Collider& doorCollider);
    // Makes coinCount copies stacked above the coin.
    engine::Routine CoinClone(int coinCount);
    // After delayTime (0: the next frame) the body becomes kinematic without gravity, or the reverse.
    engine::Routine DisablePhysic(bool status, float delayTime);
    void ApplyCoinForFunnel();
    void FunnelAudio();
    void StageComplete(Keystone::Scripts::LevelManagement::Level& level);

    // Coins active in any loaded scene, in the order they became active: what a scene search for coins
    // finds, without walking every object each frame.
    static const std::vector<SlotObject*>& Active() { return _active; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static constexpr std::string_view kDoorTag = "Bonus Door";

    // On the coin's own source, never looping.
    void Play(std::string_view key);
    // What a copy takes over from this coin besides its template.
    void TakeOverTemplateValues(SlotObject& copy) const;

    static std::vector<SlotObject*> _active;

    bool _isDrop = false;
    bool _isClone = false;
    bool _isCollideWithRope = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Controllers::RopeSpawner> _ropeSpawner;
    engine::Ref<Controllers::FunnelController> _funnelController;
    engine::Ref<Controllers::AudioManager> _audioManager;
    engine::Ref<Controllers::RopeController> _currentRope;
    glm::vec3 _targetPos{0.f};
    // Door triggers the coin is inside. A kinematic body drops out of triggers and comes back when it is
    // dynamic again; that exit and enter must not count as passing the door twice.
    std::vector<engine::ObjectId> _doorsInside;
    // Positive doors that have multiplied this coin or the coin it was copied from. A coin bouncing back
    // up through a door, or a copy pushed out of the door that made it and falling back in, gains from
    // that door no more: each door multiplies a coin once.
    std::vector<engine::ObjectId> _doorsGainedFrom;
    // The one pending switch back to a dynamic body; a new one is started only when it has run.
    engine::RoutineHandle _keepDynamic;
    engine::Subscription _stageCompleteSubscription;
    engine::Subscription _ropeSpawnSubscription;
};

} // namespace Gameplay::MainSlotMachine
