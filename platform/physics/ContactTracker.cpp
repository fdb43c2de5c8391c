/*
 * Turns the begin and end reports of single shape contacts into enter, stay and exit records per
 * pair. BeginContact and EndContact let Classify reduce two shapes to an ordered key, then move
 * that pair's touching count up or down. Collect compares the count with what was already
 * reported, writes the events through Fill and drops finished pairs. Pairs lie densely in _pairs
 * while _index maps a key to its position, so the two must change together.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

#include <functional>
#include <utility>

namespace engine {
namespace {

bool AnyHandler(const GameObject& object, std::uint8_t contacts) {
    const auto& components = object.Components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (components[i]->Hears(contacts)) {
            return true;
        }
    }
    return false;
}

// Whether a callback of this pair could reach anyone: the objects of both colliders and of their bodies.
bool Heard(const Collider& a, const Collider& b, std::uint8_t contacts) {
    for (const Collider* c : {&a, &b}) {
        if (AnyHandler(c->gameObject(), contacts)) {
            return true;
        }
        // The body's object is asked only when it differs from the collider's own, which was just
        // searched.
        if (const Rigidbody* rb = c->AttachedRigidbody(); rb && &rb->gameObject() != &c->gameObject() &&
                                                           AnyHandler(rb->gameObject(), contacts)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const noexcept {
    const std::size_t ha = std::hash<const void*>{}(k.a);
    const std::size_t hb = std::hash<const void*>{}(k.b);
    return ha ^ (hb * 0x9E3779B97F4A7C15ull + (ha << 6) + (ha >> 2)) ^ static_cast<std::size_t>(k.trigger);
}

// Begin and end must arrive at the same key, so the order rests on sensor flags and creation
// numbers, not on which shape the backend passes first. The flags come from the shapes, because
// Collider::IsTrigger may already hold a value that applies only at the next step.
bool ContactTracker::Classify(physics::Shape* fa, physics::Shape* fb, Key& key, Collider*& a, Collider*& b) const {
    a = static_cast<Collider*>(_backend.ColliderOf(fa));
    b = static_cast<Collider*>(_backend.ColliderOf(fb));
    if (!a || !b) {
        return false; // rope segments: reported by their rope
    }
    const bool sensorA = _backend.IsSensor(fa);
    const bool sensorB = _backend.IsSensor(fb);
    if (sensorA || sensorB) {
        // The trigger goes first; between two triggers the older one.
        if (!sensorA || (sensorB && b->CreationNumber() < a->CreationNumber())) {
            std::swap(a, b);
            std::swap(fa, fb);
        }
        // fb was swapped along with b, so this is the body opposite the trigger. Two colliders of
        // one body inside a trigger share this key and give touching = 2.
        key = {a, _backend.Owner(_backend.BodyOf(fb)), true};
    } else {
        // The older collider first, so a pair's callbacks come in the same order in every run.
        if (b->CreationNumber() < a->CreationNumber()) {
            std::swap(a, b);
        }
        key = {a, b, false};
    }
    return true;
}

void ContactTracker::BeginContact(physics::Contact* contact, physics::Shape* fa, physics::Shape* fb) {
    Key key{};
    Collider* a = nullptr;
    Collider* b = nullptr;
    if (!Classify(fa, fb, key, a, b)) {
        return;
    }
    auto [it, inserted] = _index.try_emplace(key, _pairs.size());
    if (inserted) {
        _pairs.push_back(Pair{key, a, b});
    }
    Pair& pair = _pairs[it->second];
    // The dead record is still here because Collect has not removed it yet. Replacing it clears
    // reported, so the next Collect raises an enter instead of a stay.
    if (pair.dead && pair.touching == 0) {
        pair = Pair{key, a, b}; // the removed side came back: a fresh pair
    }
    // Recorded at the first touch, since the solver may have changed the velocities by the time
    // Collect runs.
    if (pair.touching == 0) {
        const physics::Body* bodyA = pair.a->_body;
        const physics::Body* bodyB = pair.b->_body;
        if (bodyA && bodyB) {
            pair.enterVelocity = _backend.LinearVelocity(bodyB) - _backend.LinearVelocity(bodyA);
        }
    }
    ++pair.touching;
    if (!pair.contact) {
        pair.contact = contact;
    }
}

void ContactTracker::EndContact(physics::Contact* contact, physics::Shape* fa, physics::Shape* fb) {
    Key key{};
    Collider* a = nullptr;
    Collider* b = nullptr;
    if (!Classify(fa, fb, key, a, b)) {
        return;
    }
    const auto it = _index.find(key);
    if (it == _index.end()) {
        return;
    }
    Pair& pair = _pairs[it->second];
    if (pair.touching > 0) {
        --pair.touching;
    }
    // An ended contact must not stay cached; FindContact searches for another one when it is
    // needed.
    if (pair.contact == contact) {
        pair.contact = nullptr;
    }
    if (a->_silenced) {
        pair.dead = true;
    } else if (b->_silenced) {
        // A solid pair ends with its collider, a trigger pair only once nothing of the other body
        // touches the trigger.
        if (!key.trigger || pair.touching == 0) {
            pair.dead = true;
        } else if (pair.b == b) {
            // Another collider of the same body still overlaps the trigger: it stands in.
            pair.b = FindOtherRepresentative(pair);
            pair.dead = pair.b == nullptr;
        }
    }
}

Collider* ContactTracker::FindOtherRepresentative(const Pair& pair) const {
    if (!pair.a->_body) {
        return nullptr;
    }
    Collider* found = nullptr;
    // The visitor cannot stop the walk, so later contacts are skipped once found is set. The
    // trigger's body may carry other colliders too, hence the check that one side is pair.a
    // itself.
    _backend.EachContact(pair.a->_body, [&](const physics::ContactRef& c) {
        if (found || !c.touching) {
            return;
        }
        physics::Shape* fa = c.a;
        physics::Shape* fb = c.b;
        if (_backend.ColliderOf(fb) == pair.a) {
            std::swap(fa, fb);
        }
        auto* other = static_cast<Collider*>(_backend.ColliderOf(fb));
        if (_backend.ColliderOf(fa) == pair.a && other && !other->_silenced &&
            _backend.Owner(_backend.BodyOf(fb)) == pair.key.b) {
            found = other;
        }
    });
    return found;
}

physics::Contact* ContactTracker::FindContact(const Pair& pair) const {
    if (pair.contact) {
        return pair.contact;
    }
    if (!pair.a->_body) {
        return nullptr;
    }
    physics::Contact* found = nullptr;
    _backend.EachContact(pair.a->_body, [&](const physics::ContactRef& c) {
        if (found || !c.touching) {
            return;
        }
        const void* ca = _backend.ColliderOf(c.a);
        const void* cb = _backend.ColliderOf(c.b);
        if ((ca == pair.a && cb == pair.b) || (ca == pair.b && cb == pair.a)) {
            found = c.contact;
        }
    });
    return found;
}

void ContactTracker::Fill(const Pair& pair, ContactEvent& event) const {
    event.trigger = pair.key.trigger;
    event.a = pair.a;
    event.b = pair.b;
    if (event.phase == ContactEvent::Phase::Enter) {
        event.relativeVelocity = pair.enterVelocity;
    } else if (pair.a->_body && pair.b->_body) {
        event.relativeVelocity = _backend.LinearVelocity(pair.b->_body) - _backend.LinearVelocity(pair.a->_body);
    }
    if (event.trigger || event.phase == ContactEvent::Phase::Exit) {
        return;
    }
    physics::Contact* contact = FindContact(pair);
    if (!contact) {
        return;
    }
    const physics::Manifold manifold = _backend.WorldManifold(contact);
    // The event's normal must run from a to b. If the contact's shape A belongs to b, a manifold
    // normal of (0, 1) becomes (0, -1).
    const float sign = _backend.ColliderOf(_backend.ShapeA(contact)) == pair.a ? 1.f : -1.f;
    event.normal = manifold.normal * sign;
    event.pointCount = manifold.pointCount;
    for (int i = 0; i < event.pointCount; ++i) {
        event.points[i] = manifold.points[i];
        event.separations[i] = manifold.separations[i];
    }
}

void ContactTracker::Collect(std::vector<ContactEvent>& events) {
    events.clear();
    std::size_t i = 0;
    while (i < _pairs.size()) {
        Pair& pair = _pairs[i];
        if (pair.dead) {
            // A dead pair that still touches is kept, so that its remaining EndContact calls find
            // it and count down to 0.
            if (pair.touching == 0) {
                Remove(i);
            } else {
                ++i;
            }
            continue;
        }
        ContactEvent event;
        if (pair.touching > 0) {
            // A pair that ended and began again between two calls still has reported set, so it
            // goes on with a stay.
            event.phase = pair.reported ? ContactEvent::Phase::Stay : ContactEvent::Phase::Enter;
            pair.reported = true;
            // A stay nobody hears is dropped before its manifold is worked out; enters and exits always
            // go out, so that a listener added later still sees a consistent sequence.
            if (event.phase == ContactEvent::Phase::Stay &&
                !Heard(*pair.a, *pair.b, pair.key.trigger ? Component::kTriggerStay : Component::kCollisionStay)) {
                ++i;
                continue;
            }
            Fill(pair, event);
            events.push_back(event);
            ++i;
            continue;
        }
        // A touch that began and ended between two calls was never reported, so it leaves without
        // an enter or an exit.
        if (pair.reported) {
            event.phase = ContactEvent::Phase::Exit;
            Fill(pair, event);
            events.push_back(event);
        }
        // i stays put, because Remove may have moved the last pair into this slot and that pair
        // has yet to be visited.
        Remove(i);
    }
}

int ContactTracker::TouchingCount() const {
    int n = 0;
    for (const Pair& pair : _pairs) {
        n += (!pair.dead && pair.touching > 0) ? 1 : 0;
    }
    return n;
}

// Fills the gap with the last pair: removing index 1 of 4 moves pair 3 to 1 and updates its index
// entry. For the last pair itself that step is skipped, as it would put the erased key back into
// _index.
void ContactTracker::Remove(std::size_t index) {
    _index.erase(_pairs[index].key);
    if (index + 1 != _pairs.size()) {
        _pairs[index] = _pairs.back();
        _index[_pairs[index].key] = index;
    }
    _pairs.pop_back();
}

} // namespace engine
