/*
 * Stores each object's pose relative to its parent and derives the world pose from the parent
 * chain on demand. The local setters are where a pose changes: they write the field, bump the
 * version and drop cached world values down the tree, and the world setters convert into parent
 * space and call them. SetParent also coordinates with the scene and the game object, since a new
 * parent can change both the owning scene and the active state.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Maps any finite angle into 0 up to but excluding 360: -90 gives 270 and 450 gives 90.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) {
        d += 360.f;
    }
    // fmod can leave 360 after the addition for tiny negatives.
    return d >= 360.f ? 0.f : d;
}

} // namespace

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz; // z first, then x, then y
}

// Inverts Euler up to equivalent angles: x comes from asin and so spans only -90 to 90 before
// wrapping. Thus (-30, 0, 0) returns as (330, 0, 0), and (120, 0, 0) as (60, 180, 180), which is
// the same rotation.
glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y;
    float z;
    // Beyond about 89.7 degrees of pitch the elements used for y and z all approach zero, and
    // atan2 would return noise.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!_worldMatrixValid) {
        const glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                                glm::scale(glm::mat4(1.f), _localScale);
        // The recursion fills the parents' caches too, which keeps the rule InvalidateWorld relies
        // on: no valid matrix sits below an invalid one.
        _worldMatrix = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _worldMatrixValid = true;
    }
    return _worldMatrix;
}

void Transform::InvalidateWorld() {
    // Several moves in a row with no world read between them therefore walk the subtree only once.
    if (!_worldMatrixValid && !_worldRotationValid) {
        return;
    }
    _worldMatrixValid = false;
    _worldRotationValid = false;
    for (Transform* child : _children) {
        child->InvalidateWorld();
    }
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    ++_version;
    InvalidateWorld();
}

glm::quat Transform::Rotation() const {
    if (!_worldRotationValid) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _worldRotationValid = true;
    }
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the parent is undone from the left: a world yaw of
    // 120 under a parent yaw of 90 stores 30.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Renormalising here stops rounding errors from building up over many Rotate calls.
    _localRotation = glm::normalize(rotation);
    ++_version;
    InvalidateWorld();
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    ++_version;
    InvalidateWorld();
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero, which cannot be normalised.
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    // Needs an invertible matrix, so no scale axis from here up to the root may be 0.
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(point, 1.f));
}

// Applies rotation only, so scale and position have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

// Keeps the local pose and leaves the version and the scene's activation notice to SetParent.
void Transform::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
        InvalidateWorld();
        gameObject().RefreshActiveInHierarchy();
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    ++GameObject::s_lifeChanges;
    // Starts at the new parent itself, so parenting to oneself is refused too, and runs before any
    // link changes, so a throw leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->_parent) {
        if (p == this) {
            throw std::invalid_argument("Transform::SetParent: a transform cannot become its own descendant");
        }
    }
    GameObject& self = gameObject();
    // The active state and world pose must be read now, while the old parents still determine
    // them.
    const bool wasActive = self.ActiveInHierarchy();
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    Scene& fromScene = self.scene();
    // Detaching comes first because MoveRootObjectTo takes a root. With a null parent the work
    // ends here and the object stays a root in its present scene.
    DetachFromParent();
    if (parent) {
        Scene& toScene = parent->gameObject().scene();
        if (&toScene != &fromScene) {
            fromScene.MoveRootObjectTo(self, toScene);
        }
        _parent = parent;
        parent->_children.push_back(this);
        // World values cached while this was a root would be wrong under the new parent.
        InvalidateWorld();
        self.RefreshActiveInHierarchy();
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.f);
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5
        // locally. An axis where the parent is 0 keeps the world value instead of dividing by
        // zero.
        SetLocalScale(glm::vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0.f ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Counts the reparenting even when the local pose was kept, since the world pose may still
    // have moved.
    ++_version;
    const bool isActive = self.ActiveInHierarchy();
    // Notifies only on a net change, so a move between two active parents raises nothing. The
    // scene is read again because it may be the new one.
    if (wasActive != isActive) {
        self.scene().OnActivationChanged(self, isActive);
    }
}

// Looks at direct children only, inactive ones included, and returns the first match in sibling
// order.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->gameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index applies to the list without this transform: in A, B, C, moving A to 1 gives B, A,
    // C. Too large an index puts it last.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

} // namespace engine
