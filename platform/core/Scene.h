#pragma once

#include <cstdint>

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

// A per-scene service (the physics world, the render list) stepped by the frame loop. It is destroyed
// with its scene, after the scene's objects.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After FixedUpdate and the routines waiting for the physics step.
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate, before destroyed objects are removed.
    virtual void EndOfFrame() {}
};

// The objects of one loaded scene, their lifecycle and the frame-loop passes over them.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    // First active object with the name, searched in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& go : _objects) {
            if (!go || (!includeInactive && !go->ActiveInHierarchy())) {
                continue;
            }
            for (const auto& c : go->_components) {
                if (auto* t = ComponentCast<T>(c.get()); t) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }
    // The first of FindObjectsOfType, without collecting the rest.
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : _objects) {
            if (!go || (!includeInactive && !go->ActiveInHierarchy())) {
                continue;
            }
            for (const auto& c : go->_components) {
                if (auto* t = ComponentCast<T>(c.get()); t) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // Objects created between Begin and End wake together at the end, once the whole tree and its
    // fields are in place (the way a template is built).
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return _buildDepth > 0; }

    template <typename T> T& System() {
        auto& slot = _systems[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>(*this);
            _systemOrder.push_back(slot.get());
        }
        return static_cast<T&>(*slot);
    }
    template <typename T> T* FindSystem() const {
        auto it = _systems.find(std::type_index(typeid(T)));
        return it == _systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Frame-loop passes.
    void RunStarts();
    void RunFixedUpdate();
    void RunFixedSystems(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrameSystems();
    // Removes what was destroyed this frame (repeats while OnDestroy destroys more).
    void FlushDestroyed();

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    // Moves a root object (and its tree) into another scene.
    void MoveRootObjectTo(GameObject& object, Scene& target);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnComponentAdded(Component& component);
    void OnActivationChanged(GameObject& object, bool active);
    void Wake(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    void Forget(Component& component);

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _behaviours;     // those with a frame pass, in creation order; null once destroyed
    std::vector<Component*> _pendingStart;
    // A component waiting to start can do so only after some component is added, woken or enabled, or
    // some object activated: any scene's change counts, and a scan with none since finds nothing.
    static inline std::uint64_t s_startChanges = 0;
    std::uint64_t _startsScannedAt = static_cast<std::uint64_t>(-1);
    std::vector<Ref<Component>> _pendingWake; // created during a build
    std::vector<Ref<Object>> _destroyQueue;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> _systems;
    std::vector<SceneSystem*> _systemOrder;
    int _buildDepth = 0;
    bool _tearingDown = false;
    bool _needsCompact = false;
};

// Destruction takes effect at the end of the frame; handles read absent from then on.
void Destroy(GameObject& object);
void Destroy(Component& component);
void Destroy(GameObject& object, float delay);

} // namespace engine
