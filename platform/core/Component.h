#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Collision;
class Collider;

// Base of every behaviour attached to a game object.
//
// Lifecycle, in this order for each component:
//   Awake      once, when the component exists on an object that is active in the hierarchy (during a
//              scene build or an Instantiate: after the whole tree has been built);
//   OnEnable   after Awake and whenever the component becomes enabled and active again;
//   Start      once, at the beginning of the first frame in which the component is enabled and active;
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active, in creation
//              order;
//   OnDisable  when disabled, deactivated or destroyed while enabled;
//   OnDestroy  at the end of the frame the component or its object was destroyed in (if it awoke).
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // A small number per concrete class, the same for every component of that class in the run.
    std::size_t ClassIndex() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; it then belongs to this component and ends with it
    // (destruction or deactivation of its object).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls fn once after delay seconds of game time; cancelled with this component.
    void Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Which contact and trigger callbacks the class defines (Contact bits), so that the physics layer
    // builds no events nobody listens to: a stay is worked out only for pairs where someone has OnStay.
    enum Contact : std::uint8_t {
        kCollisionEnter = 1,
        kCollisionStay = 2,
        kCollisionExit = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
    };
    bool Hears(std::uint8_t contacts) const { return (_hears & contacts) != 0; }

private:
    friend class GameObject;
    friend class Scene;

    // The frame passes a class has its own of: only those visit it, so the many components with none
    // (renderers, colliders, labels) cost the passes nothing.
    enum Tick : std::uint8_t { kFixedTick = 1, kUpdateTick = 2, kLateTick = 4 };
    template <typename T> static constexpr std::uint8_t TicksOf() {
        using Base = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : kFixedTick) |
               (std::is_same_v<decltype(&T::Update), Base> ? 0 : kUpdateTick) |
               (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : kLateTick);
    }

    template <typename T> static constexpr std::uint8_t ContactsOf() {
        using OnCollision = void (Component::*)(const Collision&);
        using OnTrigger = void (Component::*)(Collider&);
        return (std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ? 0 : kCollisionEnter) |
               (std::is_same_v<decltype(&T::OnCollisionStay), OnCollision> ? 0 : kCollisionStay) |
               (std::is_same_v<decltype(&T::OnCollisionExit), OnCollision> ? 0 : kCollisionExit) |
               (std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ? 0 : kTriggerEnter) |
               (std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ? 0 : kTriggerStay) |
               (std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger> ? 0 : kTriggerExit);
    }

    GameObject* _gameObject = nullptr;
    std::uint8_t _ticks = kFixedTick | kUpdateTick | kLateTick;
    std::uint8_t _hears = 0xFF;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroyQueued = false;
    std::size_t _behaviourIndex = static_cast<std::size_t>(-1); // position in the scene's update list, if on it
    mutable std::size_t _classIndex = 0;                         // 0 until first asked
};

} // namespace engine

// The template members above are defined in GameObject.h, the header game code includes.
