#pragma once

#include "framework/tools/ArgumentException.h"
#include "framework/tools/MultipleSingletonInSceneException.h"
#include "framework/tools/SingletonDoesNotExistException.h"
#include "framework/tools/TypeName.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Keystone::Scripts::Tools {

// Base of a scene component that exists once: Instance() finds it among the active scene's active
// objects on first use and keeps it until its object is destroyed. T is the deriving class itself.
// Only the active scene is searched; an instance kept across loads stays registered, so it is not
// searched for again.
//
// Error messages name the base as "Singleton<T>" with T's class name without namespaces, for example
// "Singleton<DataController> is required by a script, but does not exist in scene \"Game\".".
template <typename T> class Singleton : public engine::Component {
public:
    // Once resolved, the instance's top-level object is moved to the scene kept across loads.
    bool keepAcrossSceneLoads = false;

    static T& Instance() {
        if (InstanceExists()) {
            return *_instance;
        }
        engine::Scene& scene = engine::SceneManager::ActiveScene();
        const std::vector<T*> found = scene.FindObjectsOfType<T>();
        if (found.empty()) {
            throw SingletonDoesNotExistException(SingletonTypeName(), scene.Name());
        }
        if (found.size() > 1) {
            std::vector<std::string> names;
            for (const T* copy : found) {
                names.push_back(copy->gameObject().Name());
            }
            throw MultipleSingletonInSceneException(SingletonTypeName(), scene.Name(), names);
        }
        Register(found.front());
        T& instance = *_instance;
        if (instance.keepAcrossSceneLoads) {
            engine::SceneManager::DontDestroyOnLoad(instance.gameObject());
        }
        return instance;
    }

    // True while an instance is registered and its object alive; never resolves.
    static bool InstanceExists() { return static_cast<bool>(_instance); }

    // Makes thisSingleton the instance. Only an object of exactly type T qualifies, and only while no
    // other live instance is registered.
    static void Register(T* thisSingleton) {
        if (!thisSingleton) {
            throw ArgumentException("Cannot set singleton as singleton may not exist", "thisSingleton");
        }
        if (typeid(*thisSingleton) != typeid(T)) {
            throw std::logic_error(fmt::format(
                "Singletons can only reference their own types, {} cannot be used to template typeof {}",
                SingletonTypeName(), TypeName(typeid(*thisSingleton))));
        }
        if (!InstanceExists() || _instance.Get() == thisSingleton) {
            _instance = thisSingleton;
            return;
        }
        throw MultipleSingletonInSceneException(
            SingletonTypeName(), engine::SceneManager::ActiveScene().Name(),
            {thisSingleton->gameObject().Name(), _instance->gameObject().Name()});
    }

    static std::string SingletonTypeName() { return "Singleton<" + TypeName(typeid(T)) + ">"; }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> _instance;
};

} // namespace Keystone::Scripts::Tools
