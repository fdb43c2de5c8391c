/*
 * Owns a scene's game objects and drives the callbacks of their components. A new component joins
 * the pending starts, and the behaviours if it has tick flags. If active, it wakes at once, or at
 * the outermost EndBuild while a tree is being built; the Run methods then start and tick it.
 * Destruction is queued and carried out by FlushDestroyed, which first blanks list slots and then
 * closes the holes, so other walks must expect null entries.
 */
#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/routine/Scheduler.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    _tearingDown = true;
    // The roots are enough, since DestroyNow takes the whole tree below each.
    for (GameObject* root : RootObjects()) {
        QueueDestroy(*root);
    }
    FlushDestroyed();
    // Systems go after the objects: components release their bodies and renderers in OnDestroy.
    for (auto it = _systemOrder.rbegin(); it != _systemOrder.rend(); ++it) {
        // typeid of the dereferenced system gives its run-time type, the key its entry in _systems
        // is erased by.
        const SceneSystem& system = **it;
        _systems.erase(std::type_index(typeid(system)));
    }
    _systemOrder.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The parent's scene wins over this one, so a child is always created in the scene its parent
    // lives in.
    Scene& owner = parent ? parent->gameObject().scene() : *this;
    auto object = std::make_unique<GameObject>(owner, std::move(name));
    GameObject& ref = *object;
    ref._sceneIndex = owner._objects.size();
    owner._objects.push_back(std::move(object));
    if (parent) {
        ref._transform->_parent = parent;
        parent->_children.push_back(ref._transform);
        // A new object counts as active; under an inactive parent this turns the cached flag off
        // before any component is added, so none wakes too early.
        ref.RefreshActiveInHierarchy();
    }
    return ref;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : _objects) {
        // Slots of destroyed objects are null until FlushDestroyed compacts the list.
        if (go && !go->transform().Parent()) {
            roots.push_back(go.get());
        }
    }
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    // The first match in list order wins. An object queued for destruction can still be found
    // until the flush.
    for (const auto& go : _objects) {
        if (go && go->Name() == name && go->ActiveInHierarchy()) {
            return go.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& go : _objects) {
        if (go && go->CompareTag(tag) && go->ActiveInHierarchy()) {
            return go.get();
        }
    }
    return nullptr;
}

void Scene::EndBuild() {
    // With nested builds only the outermost call goes on: at depth 2 the count drops to 1 and the
    // inner call returns.
    if (--_buildDepth > 0) {
        return;
    }
    // Taken out of the member first, because an Awake below may add entries of its own. The
    // entries are handles, so a component that is gone by its turn reads as null.
    std::vector<Ref<Component>> pending = std::move(_pendingWake);
    _pendingWake.clear();
    for (const Ref<Component>& ref : pending) {
        // Components of inactive objects are passed over here; OnActivationChanged wakes them when
        // the object is activated.
        if (Component* c = ref.Get(); c && c->gameObject().ActiveInHierarchy()) {
            Wake(*c);
        }
    }
}

void Scene::OnComponentAdded(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        return;
    }
    // A component without tick flags stays out of the per-frame walks but still gets its Start
    // below.
    if (component._ticks != 0) {
        component._behaviourIndex = _behaviours.size();
        _behaviours.push_back(&component);
    }
    _pendingStart.push_back(&component);
    ++s_startChanges;
    if (_buildDepth > 0) {
        _pendingWake.emplace_back(&component);
    } else if (component.gameObject().ActiveInHierarchy()) {
        Wake(component);
    }
}

void Scene::Wake(Component& c) {
    if (!c._awoken) {
        // Set before the callback, so a nested Wake from inside Awake does not run it twice.
        c._awoken = true;
        ++s_startChanges;
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    // _enableCalled pairs each OnEnable with one OnDisable.
    if (c._enabled && !c._enableCalled && !c._destroyQueued && c.gameObject().ActiveInHierarchy()) {
        c._enableCalled = true;
        c.OnEnable();
    }
}

void Scene::OnActivationChanged(GameObject& root, bool active) {
    // Visit the root and every descendant whose own flag is set; callbacks may change the tree, so walk
    // copies of the child lists.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // A descendant switched off by its own flag was inactive before and stays so, and its
        // subtree with it. The root is exempt because on deactivation its own flag is already off.
        if (go != &root && !go->_activeSelf) {
            continue;
        }
        // Starts past the transform, and goes by index because a callback may add components and
        // reallocate the list.
        for (std::size_t i = 1; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            if (c._destroyQueued) {
                continue;
            }
            if (active) {
                // While a build is open, components that have not woken are left for EndBuild.
                if (c._awoken || _buildDepth == 0) {
                    Wake(c);
                }
            } else if (c._enableCalled) {
                c._enableCalled = false;
                c.OnDisable();
            }
        }
        const auto& children = go->_transform->Children();
        // Pushed in reverse so that they pop in list order: children A, B go on as B, A, and A is
        // visited first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
}

void Scene::RunStarts() {
    if (_startsScannedAt == s_startChanges) {
        return;
    }
    _startsScannedAt = s_startChanges; // what Start callbacks change is scanned next frame
    // Moved out so that components added by Start callbacks collect in a fresh list and are not
    // started in this pass.
    std::vector<Component*> pending = std::move(_pendingStart);
    _pendingStart.clear();
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (!c || c->_started || c->_destroyQueued) {
            continue;
        }
        if (c->_awoken && c->IsActiveAndEnabled()) {
            c->_started = true;
            c->Start();
        } else {
            waiting.push_back(c);
        }
    }
    // Those still waiting go back in front to keep their order: if A waits while B's Start adds C,
    // the list becomes A, C.
    _pendingStart.insert(_pendingStart.begin(), waiting.begin(), waiting.end());
}

void Scene::RunFixedUpdate() {
    // The count is fixed up front, so behaviours added by a callback wait for the next pass.
    // Indexing survives the list growing during the walk.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && (c->_ticks & Component::kFixedTick) && c->_started && c->IsActiveAndEnabled()) {
            c->FixedUpdate();
        }
    }
}

void Scene::RunFixedSystems(float dt) {
    for (std::size_t i = 0; i < _systemOrder.size(); ++i) {
        _systemOrder[i]->FixedStep(dt);
    }
}

void Scene::RunUpdate() {
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        // RunStarts sets _started, so no component is updated before its Start.
        if (c && (c->_ticks & Component::kUpdateTick) && c->_started && c->IsActiveAndEnabled()) {
            c->Update();
        }
    }
}

void Scene::RunLateUpdate() {
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && (c->_ticks & Component::kLateTick) && c->_started && c->IsActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
}

void Scene::RunEndOfFrameSystems() {
    for (std::size_t i = 0; i < _systemOrder.size(); ++i) {
        _systemOrder[i]->EndOfFrame();
    }
}

void Scene::QueueDestroy(GameObject& object) {
    // Handed to the object's own scene, whose lists hold it.
    if (&object.scene() != this) {
        object.scene().QueueDestroy(object);
        return;
    }
    if (object._destroyQueued) {
        return;
    }
    // The object stays in the scene until the flush; the flag only makes further requests do
    // nothing.
    object._destroyQueued = true;
    ++GameObject::s_lifeChanges;
    _destroyQueue.emplace_back(&object);
}

void Scene::QueueDestroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroying the transform of '{}' is not allowed; destroy the object instead",
                   component.gameObject().Name());
        return;
    }
    if (component._destroyQueued) {
        return;
    }
    component._destroyQueued = true;
    _destroyQueue.emplace_back(&component);
}

void Scene::FlushDestroyed() {
    bool removedAny = false;
    // OnDisable and OnDestroy may queue more objects, so this repeats until a round leaves the
    // queue empty.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Ref<Object>& ref : queue) {
            Object* o = ref.Get();
            // Already gone, for example a child queued together with its parent and destroyed as
            // part of the parent's tree.
            if (!o) {
                continue;
            }
            removedAny = true;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else {
                DestroyNow(*static_cast<Component*>(o));
            }
        }
    }
    if (removedAny || _needsCompact) {
        _needsCompact = false;
        std::erase_if(_objects, [](const auto& go) { return !go; });
        // Closing holes shifts positions: A, null, B becomes A, B, and B's index goes from 2 to 1.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            _objects[i]->_sceneIndex = i;
        }
        std::erase(_behaviours, nullptr);
        for (std::size_t i = 0; i < _behaviours.size(); ++i) {
            _behaviours[i]->_behaviourIndex = i;
        }
        std::erase(_pendingStart, nullptr);
    }
}

void Scene::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children; DestroyNow walks the result backwards to free children
    // first.
    out.push_back(&object);
    for (Transform* child : object._transform->Children()) {
        CollectTree(child->gameObject(), out);
    }
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    ++GameObject::s_lifeChanges;
    // All OnDisable calls in the tree come before the first OnDestroy, so no component is torn
    // down while another in the tree has yet to be disabled.
    for (GameObject* go : tree) {
        // Marks descendants too, so a callback that destroys one of them queues nothing.
        go->_destroyQueued = true;
        if (go->ActiveInHierarchy()) {
            for (std::size_t i = 1; i < go->_components.size(); ++i) {
                Component& c = *go->_components[i];
                if (c._enableCalled) {
                    c._enableCalled = false;
                    c.OnDisable();
                }
            }
        }
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 1; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            c._destroyQueued = true;
            if (c._awoken) {
                c._awoken = false; // OnDestroy once
                c.OnDestroy();
            }
        }
    }
    // Done after the callbacks, which can therefore still reach the parent.
    object._transform->DetachFromParent();
    // Children first, so no transform outlives its parent's bookkeeping.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        Scheduler::Instance().CancelAllOwnedBy(go->Id());
        for (std::size_t i = 1; i < go->_components.size(); ++i) {
            // Clears the raw pointers in the update and start lists before the object, and its
            // components with it, is freed.
            Forget(*go->_components[i]);
        }
        Scene& owner = go->scene();
        // The index is used only if its slot really holds this object; otherwise the search below
        // finds it. The slot is emptied, not erased, so the positions of other objects hold.
        if (go->_sceneIndex < owner._objects.size() && owner._objects[go->_sceneIndex].get() == go) {
            owner._objects[go->_sceneIndex].reset();
            continue;
        }
        auto found = std::find_if(owner._objects.begin(), owner._objects.end(),
                                  [go](const auto& p) { return p.get() == go; });
        if (found != owner._objects.end()) {
            found->reset();
        }
    }
}

void Scene::DestroyNow(Component& c) {
    if (c._enableCalled) {
        c._enableCalled = false;
        c.OnDisable();
    }
    if (c._awoken) {
        c._awoken = false;
        c.OnDestroy();
    }
    // Must come before the erase below, which frees the component.
    Forget(c);
    auto& list = c._gameObject->_components;
    auto found = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (found != list.end()) {
        list.erase(found);
    }
}

void Scene::Forget(Component& c) {
    // Blanked rather than erased, because an update walk may be under way and the other
    // behaviours' indices must stay valid.
    if (c._behaviourIndex < _behaviours.size() && _behaviours[c._behaviourIndex] == &c) {
        _behaviours[c._behaviourIndex] = nullptr;
    }
    // The largest size_t, which fails the bounds test above if Forget runs again.
    c._behaviourIndex = static_cast<std::size_t>(-1);
    std::replace(_pendingStart.begin(), _pendingStart.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::MoveRootObjectTo(GameObject& object, Scene& target) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* go : tree) {
        // Searched for rather than looked up by _sceneIndex, since each erase below shifts the
        // objects behind it.
        auto found = std::find_if(_objects.begin(), _objects.end(), [go](const auto& p) { return p.get() == go; });
        if (found == _objects.end()) {
            continue;
        }
        go->_sceneIndex = target._objects.size();
        target._objects.push_back(std::move(*found));
        _objects.erase(found);
        go->_scene = &target;
        for (std::size_t i = 1; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            // Comes before the new index is assigned, because Forget uses the old one to clear
            // this scene's slot and then resets it.
            Forget(c);
            if (c._ticks != 0) {
                c._behaviourIndex = target._behaviours.size();
                target._behaviours.push_back(&c);
            }
            // A component that has started keeps that state and does not run Start again in the
            // new scene.
            if (!c._started) {
                target._pendingStart.push_back(&c);
                ++s_startChanges;
            }
        }
    }
    // The update lists may be mid-walk; their holes are compacted at the end of the frame.
    _needsCompact = true;
}

void Destroy(GameObject& object) { object.scene().QueueDestroy(object); }

void Destroy(Component& component) { component.scene().QueueDestroy(component); }

void Destroy(GameObject& object, float delay) {
    // A handle, not a pointer: the object may be destroyed some other way before the delay ends.
    // DestroyNow also cancels what is scheduled under its id.
    Ref<GameObject> ref(&object);
    Scheduler::Instance().Schedule(object.Id(), [ref] {
        if (GameObject* go = ref.Get()) {
            Destroy(*go);
        }
    }, delay, [](ObjectId owner) { return Object::Resolve(owner) != nullptr; });
}

} // namespace engine
