#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <functional>
#include <utility>

namespace engine {
namespace {

Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

const void* PartyOf(b2Fixture* fixture) {
    return reinterpret_cast<const void*>(fixture->GetBody()->GetUserData().pointer);
}

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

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

bool ContactTracker::Classify(b2Contact* contact, Key& key, Collider*& a, Collider*& b) const {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    a = ColliderOf(fa);
    b = ColliderOf(fb);
    if (!a || !b) {
        return false; // rope segments: reported by their rope
    }
    const bool sensorA = fa->IsSensor();
    const bool sensorB = fb->IsSensor();
    if (sensorA || sensorB) {
        // The trigger goes first; between two triggers the older one.
        if (!sensorA || (sensorB && b->CreationNumber() < a->CreationNumber())) {
            std::swap(a, b);
            std::swap(fa, fb);
        }
        key = {a, PartyOf(fb), true};
    } else {
        // The older collider first, so a pair's callbacks come in the same order in every run.
        if (b->CreationNumber() < a->CreationNumber()) {
            std::swap(a, b);
        }
        key = {a, b, false};
    }
    return true;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Key key{};
    Collider* a = nullptr;
    Collider* b = nullptr;
    if (!Classify(contact, key, a, b)) {
        return;
    }
    auto [it, inserted] = _index.try_emplace(key, _pairs.size());
    if (inserted) {
        _pairs.push_back(Pair{key, a, b});
    }
    Pair& pair = _pairs[it->second];
    if (pair.dead && pair.touching == 0) {
        pair = Pair{key, a, b}; // the removed side came back: a fresh pair
    }
    if (pair.touching == 0) {
        const b2Body* bodyA = pair.a->_body;
        const b2Body* bodyB = pair.b->_body;
        if (bodyA && bodyB) {
            pair.enterVelocity = ToGlm(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
        }
    }
    ++pair.touching;
    if (!pair.contact) {
        pair.contact = contact;
    }
}

void ContactTracker::EndContact(b2Contact* contact) {
    Key key{};
    Collider* a = nullptr;
    Collider* b = nullptr;
    if (!Classify(contact, key, a, b)) {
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
    if (pair.contact == contact) {
        pair.contact = nullptr;
    }
    if (a->_silenced) {
        pair.dead = true;
    } else if (b->_silenced) {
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
    for (b2ContactEdge* edge = pair.a->_body->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (!c->IsTouching()) {
            continue;
        }
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (ColliderOf(fb) == pair.a) {
            std::swap(fa, fb);
        }
        Collider* other = ColliderOf(fb);
        if (ColliderOf(fa) == pair.a && other && !other->_silenced && PartyOf(fb) == pair.key.b) {
            return other;
        }
    }
    return nullptr;
}

b2Contact* ContactTracker::FindContact(const Pair& pair) const {
    if (pair.contact) {
        return pair.contact;
    }
    if (!pair.a->_body) {
        return nullptr;
    }
    for (b2ContactEdge* edge = pair.a->_body->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        const Collider* ca = ColliderOf(c->GetFixtureA());
        const Collider* cb = ColliderOf(c->GetFixtureB());
        if (c->IsTouching() && ((ca == pair.a && cb == pair.b) || (ca == pair.b && cb == pair.a))) {
            return c;
        }
    }
    return nullptr;
}

void ContactTracker::Fill(const Pair& pair, ContactEvent& event) const {
    event.trigger = pair.key.trigger;
    event.a = pair.a;
    event.b = pair.b;
    if (event.phase == ContactEvent::Phase::Enter) {
        event.relativeVelocity = pair.enterVelocity;
    } else if (pair.a->_body && pair.b->_body) {
        event.relativeVelocity =
            ToGlm(pair.b->_body->GetLinearVelocity() - pair.a->_body->GetLinearVelocity());
    }
    if (event.trigger || event.phase == ContactEvent::Phase::Exit) {
        return;
    }
    b2Contact* contact = FindContact(pair);
    if (!contact) {
        return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const float sign = ColliderOf(contact->GetFixtureA()) == pair.a ? 1.f : -1.f;
    event.normal = ToGlm(manifold.normal) * sign;
    event.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < event.pointCount; ++i) {
        event.points[i] = ToGlm(manifold.points[i]);
        event.separations[i] = manifold.separations[i];
    }
}

void ContactTracker::Collect(std::vector<ContactEvent>& events) {
    events.clear();
    std::size_t i = 0;
    while (i < _pairs.size()) {
        Pair& pair = _pairs[i];
        if (pair.dead) {
            if (pair.touching == 0) {
                Remove(i);
            } else {
                ++i;
            }
            continue;
        }
        ContactEvent event;
        if (pair.touching > 0) {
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
        if (pair.reported) {
            event.phase = ContactEvent::Phase::Exit;
            Fill(pair, event);
            events.push_back(event);
        }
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

void ContactTracker::Remove(std::size_t index) {
    _index.erase(_pairs[index].key);
    if (index + 1 != _pairs.size()) {
        _pairs[index] = _pairs.back();
        _index[_pairs[index].key] = index;
    }
    _pairs.pop_back();
}

} // namespace engine
