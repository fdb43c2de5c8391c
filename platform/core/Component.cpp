#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Scheduler.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

// A component's routines stop when its object is destroyed or deactivated. An identifier resolves only to
// the very object it was taken from, so the owner found is the component itself.
bool ComponentActive(ObjectId owner) {
    auto* component = static_cast<Component*>(Object::Resolve(owner));
    return component && component->gameObject().ActiveInHierarchy();
}

bool ObjectExists(ObjectId owner) { return Object::Resolve(owner) != nullptr; }

} // namespace

Component::~Component() {
    RoutineRunner::Instance().StopAllOwnedBy(Id());
    Scheduler::Instance().CancelAllOwnedBy(Id());
}

Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

std::size_t Component::ClassIndex() const {
    if (_classIndex == 0) {
        // Asked only once the object is fully built, so typeid sees the concrete class.
        static std::unordered_map<const std::type_info*, std::size_t> indices;
        _classIndex = indices.emplace(&typeid(*this), indices.size() + 1).first->second;
    }
    return _classIndex;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    ++Scene::s_startChanges;
    if (!_awoken || !_gameObject->ActiveInHierarchy() || _destroyQueued) {
        return;
    }
    if (enabled && !_enableCalled) {
        _enableCalled = true;
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '{}' is inactive", _gameObject->Name());
        return {};
    }
    return RoutineRunner::Instance().Start(std::move(routine), Id(), &ComponentActive);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.Id() != 0) {
        RoutineRunner::Instance().Stop(handle.Id());
    }
    handle = {};
}

void Component::StopAllRoutines() { RoutineRunner::Instance().StopAllOwnedBy(Id()); }

void Component::Invoke(std::function<void()> fn, float delay) {
    Scheduler::Instance().Schedule(Id(), std::move(fn), delay, &ObjectExists);
}

void Component::CancelInvoke() { Scheduler::Instance().CancelAllOwnedBy(Id()); }

} // namespace engine
