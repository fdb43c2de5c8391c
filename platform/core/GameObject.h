#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Prefab;

// A node of the scene: name, tag, layer, active flag, a transform and components. Owned by its scene;
// destroyed objects go away at the end of the frame.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date as flags and parents change: every component asks it every frame.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }
    // The template this object was built from, if any (copies of live objects re-run it).
    const Prefab* SourcePrefab() const { return _prefab; }
    bool IsDestroyQueued() const { return _destroyQueued; }
    // Counts every change that can end an object's life in the scene for a caller walking callbacks:
    // an object deactivated or queued for destruction, or one moved to another parent. Unchanged, what
    // was live is still live.
    static std::uint64_t LifeChanges() { return s_lifeChanges; }

    // Creates a child object in the same scene.
    GameObject& AddChild(std::string name);

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->Component::_ticks = Component::TicksOf<T>();
        component->Component::_hears = Component::ContactsOf<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get()); t) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get()); t) {
                found.push_back(t);
            }
        }
        return found;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->Parent()) {
            const GameObject& go = t->gameObject();
            if (go.ActiveInHierarchy() || &go == this) {
                if (T* found = go.GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    static inline std::uint64_t s_lifeChanges = 0;

    friend class Scene;
    friend class Transform;
    friend class Component;
    friend GameObject& Instantiate(const Prefab& prefab, Transform* parent);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes the cached hierarchy flag of this object and everything below it.
    void RefreshActiveInHierarchy();
    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get()); t) {
                found.push_back(t);
            }
        }
        for (const Transform* child : _transform->Children()) {
            child->gameObject().CollectInChildren<T>(found, includeInactive);
        }
    }

    Scene* _scene;
    // Where the scene's object list holds this object; a hint, checked before use.
    std::size_t _sceneIndex = 0;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    const Prefab* _prefab = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components; // [0] is the transform
};

// Component template members need GameObject complete.
template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
