#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of a game object, and its place in the hierarchy.
// World space is Y-up, left-handed, +Z forward; Euler angles are degrees applied Z, then X, then Y.
class Transform final : public Component {
public:
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);

    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);

    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LossyScale() const;

    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);

    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;

    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose (the local one changes); otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    Transform* Find(std::string_view name) const;
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    void SetSiblingIndex(std::size_t index);
    std::size_t GetSiblingIndex() const;

    // Bumped on every change of this transform's local pose; lets systems notice moves made by code.
    std::uint64_t Version() const { return _version; }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // Forgets the cached world pose here and below. A cached pose implies cached ones up the parents,
    // so the walk stops at a transform that has none.
    void InvalidateWorld();

    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _version = 0;
    // The world pose, computed on demand the same way each time and kept until a pose above changes.
    mutable glm::mat4 _worldMatrix{1.f};
    mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable bool _worldMatrixValid = false;
    mutable bool _worldRotationValid = false;
};

} // namespace engine
