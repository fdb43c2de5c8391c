/*
 * Gives physics tests a scene to fill, a fixed pace to step it at, and a component that logs
 * contacts. A test builds its bodies through the fixture, steps some frames, then reads transforms
 * and rigidbodies back or asks an attached recorder how many callbacks of a kind came in. The
 * builders hand out references to objects the scene created, so a test can add further components
 * to them.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::test {

// Writes down every collision and trigger callback its object receives, in order.
class ContactRecorder : public Component {
public:
    struct Entry {
        std::string kind;
        std::string other;
    };
    std::vector<Entry> entries;

    // An empty other matches every object, so a kind alone gives its total and a name narrows it.
    // Entries hold names, not identities, so objects that share a name are counted together.
    int Count(std::string_view kind, std::string_view other = {}) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.kind == kind && (other.empty() || e.other == other);
        }));
    }
    int Count(std::string_view kind, const GameObject& other) const { return Count(kind, other.Name()); }

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.gameObject()); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.gameObject()); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject()); }
    void OnTriggerEnter(Collider& c) override { Add("TriggerEnter", c.gameObject()); }
    void OnTriggerStay(Collider& c) override { Add("TriggerStay", c.gameObject()); }
    void OnTriggerExit(Collider& c) override { Add("TriggerExit", c.gameObject()); }

private:
    // The name is copied during the callback, so an entry stays readable after the other object is
    // destroyed.
    void Add(const char* kind, const GameObject& other) { entries.push_back({kind, other.Name()}); }
};

// A scene stepped at exactly one physics step per frame, with builders for the usual bodies.
class PhysicsScene : public SceneFixture {
protected:
    PhysicsScene() { SetFrameDelta(1.f / 50.f); }

    PhysicsWorld& World() { return scene().System<PhysicsWorld>(); }

    GameObject& Coin(const std::string& name, glm::vec2 at, float radius = 0.15f, RigidbodyDef body = {}) {
        GameObject& go = scene().CreateObject(name);
        // Placed before the Rigidbody goes on, so the body starts at its spot instead of being
        // moved there afterwards.
        go.transform().SetPosition({at.x, at.y, 0.f});
        go.AddComponent<Rigidbody>(body);
        go.AddComponent<CircleCollider>(CircleColliderDef{.radius = radius});
        return go;
    }

    // Adds no Rigidbody; a test that wants the box to move adds one itself.
    GameObject& Box(const std::string& name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition({at.x, at.y, 0.f});
        go.AddComponent<BoxCollider>(BoxColliderDef{.size = {size.x, size.y, 1.f}, .isTrigger = trigger});
        return go;
    }

    // y is the height of the top surface: the box is 1 high with its centre half a unit lower, so
    // Floor(0) spans -1 to 0 and a coin of radius 0.15 rests at y 0.15.
    GameObject& Floor(float y = 0.f) { return Box("Floor", {0.f, y - 0.5f}, {40.f, 1.f}); }

    static glm::vec2 XY(const GameObject& go) { return glm::vec2(go.transform().Position()); }
    // The object must already have a Rigidbody, since the lookup result is dereferenced directly.
    static Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
};

} // namespace engine::test
