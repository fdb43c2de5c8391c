#pragma once

// Engine-internal: included by the physics sources only, never by game code.

#include "platform/physics/PhysicsBackend.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;

// One callback-worthy change of a pair after a step.
struct ContactEvent {
    enum class Phase { Enter, Stay, Exit };
    Phase phase = Phase::Enter;
    bool trigger = false;
    Collider* a = nullptr; // the trigger, for trigger pairs
    Collider* b = nullptr;
    glm::vec2 relativeVelocity{0.f}; // of b's body relative to a's
    glm::vec2 normal{0.f};           // from a towards b
    int pointCount = 0;
    glm::vec2 points[2]{};
    float separations[2]{};
};

// Counts the touching contacts of every collider pair as the simulation begins and ends them during a step, so
// that a pair broken and remade within one step (a body switched kinematic and back, a collider rebuilt)
// raises nothing. Solid pairs are keyed by their two colliders, trigger pairs by the trigger and the
// other side's body.
class ContactTracker final : public physics::ContactListener {
public:
    explicit ContactTracker(physics::Backend& backend) : _backend(backend) {}

    void BeginContact(physics::Contact* contact, physics::Shape* a, physics::Shape* b) override;
    void EndContact(physics::Contact* contact, physics::Shape* a, physics::Shape* b) override;

    // Turns the counts into enter, stay and exit records and forgets pairs that ended.
    void Collect(std::vector<ContactEvent>& events);
    int TouchingCount() const;

private:
    struct Key {
        const void* a;
        const void* b;
        bool trigger;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Pair {
        Key key;
        Collider* a;
        Collider* b; // for trigger pairs: one collider of the other body
        int touching = 0;
        bool reported = false; // an enter went out and no exit yet
        bool dead = false;     // one side was removed: ends silently
        physics::Contact* contact = nullptr;
        glm::vec2 enterVelocity{0.f};
    };

    bool Classify(physics::Shape* fa, physics::Shape* fb, Key& key, Collider*& a, Collider*& b) const;
    void Fill(const Pair& pair, ContactEvent& event) const;
    physics::Contact* FindContact(const Pair& pair) const;
    Collider* FindOtherRepresentative(const Pair& pair) const;
    void Remove(std::size_t index);

    physics::Backend& _backend;
    std::vector<Pair> _pairs;
    std::unordered_map<Key, std::size_t, KeyHash> _index;
};

} // namespace engine
