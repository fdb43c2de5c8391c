#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template: a named function that builds an object tree under the root it is given.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Builds a new instance in the parent's scene (or the active scene). Its components wake once the whole
// tree has been built.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// A copy of a live object: a new instance of the template it was built from. Copying field values over
// is the caller's business. Throws when the object was not built from a template.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace engine
