/*
 * Creates a root object in the parent's scene or the active one, then runs the prefab's build
 * function on it inside a build bracket, so components wake when the outermost bracket closes.
 */
#include "platform/core/Prefab.h"

#include "platform/core/SceneManager.h"

#include <stdexcept>

namespace engine {

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::ActiveScene();
    scene.BeginBuild();
    GameObject& root = scene.CreateObject(prefab.name, parent);
    // The address is kept for later copies, so the prefab must outlive its instances.
    root._prefab = &prefab;
    try {
        if (prefab.build) {
            prefab.build(root);
        }
    } catch (...) {
        // Without this the build depth would stay raised and new components in the scene would go
        // on waiting to wake.
        scene.EndBuild();
        throw;
    }
    scene.EndBuild();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::ActiveScene();
    // This outer bracket holds back the waking in the inner EndBuild, so Awake already sees the
    // position and rotation.
    scene.BeginBuild();
    GameObject& root = Instantiate(prefab, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    scene.EndBuild();
    return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    if (!original.SourcePrefab()) {
        throw std::logic_error("'" + original.Name() + "' was not built from a template and cannot be copied");
    }
    return Instantiate(*original.SourcePrefab(), parent);
}

} // namespace engine
