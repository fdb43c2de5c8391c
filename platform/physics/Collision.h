#pragma once

#include <glm/vec3.hpp>

#include <array>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of a contact between two colliders, as the receiving collider sees it.
struct ContactPoint {
    glm::vec3 point{0.f};
    // Points from the other collider towards the one receiving the callback.
    glm::vec3 normal{0.f};
    // Negative while penetrating.
    float separation = 0.f;
};

// What a collision callback is told about the other side of a contact.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other body; null for a static collider
    // Velocity of the other body relative to this one, taken before the step solved the contact on enter.
    glm::vec3 relativeVelocity{0.f};
    int contactCount = 0; // none on exit
    std::array<ContactPoint, 2> contacts{};

    GameObject& gameObject() const;
    Transform& transform() const;
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

} // namespace engine
