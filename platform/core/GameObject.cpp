/*
 * Keeps a node's cached active flag in step with its own flag and its ancestors', and tells the
 * scene when the result flips. The constructor puts the transform in as component 0 without
 * announcing it to the scene. Later components go through Attach, which sets their owner before
 * the scene may wake them.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform->Parent();
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) {
        return; // the subtree below already agrees
    }
    _activeInHierarchy = active;
    // Makes the next RunStarts scan again: a component waiting here may now be able to start.
    ++Scene::s_startChanges;
    for (Transform* child : _transform->Children()) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) {
        return;
    }
    // Under an inactive parent the own flag changes but this result stays false, so no callbacks
    // run.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    ++s_lifeChanges;
    RefreshActiveInHierarchy();
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) {
        _scene->OnActivationChanged(*this, isActive);
    }
}

GameObject& GameObject::AddChild(std::string name) { return _scene->CreateObject(std::move(name), _transform); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _scene->OnComponentAdded(c);
}

} // namespace engine
