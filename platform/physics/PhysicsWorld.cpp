#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/JointOwner.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlanarMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/StepParticipant.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Joints die with the bodies they hold; their owners must not keep a pointer to one.
class JointWatcher final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<JointOwner*>(joint->GetUserData().pointer)) {
            owner->JointDestroyed(joint);
        }
    }
    void SayGoodbye(b2Fixture*) override {}
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _world(std::make_unique<b2World>(b2Vec2(Physics::DefaultGravity().x, Physics::DefaultGravity().y))),
      _tracker(std::make_unique<ContactTracker>()), _destruction(std::make_unique<JointWatcher>()),
      _gravity(Physics::DefaultGravity()), _requestedGravity(Physics::DefaultGravity()),
      _matrixVersion(Physics::MatrixVersion()) {
    _world->SetContactListener(_tracker.get());
    _world->SetDestructionListener(_destruction.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene's objects are gone by now; whatever is left only loses its pointers into the world.
    _world->SetContactListener(nullptr);
    _world->SetDestructionListener(nullptr);
    for (StepParticipant* participant : _participants) {
        participant->ForgetWorld();
    }
    for (Collider* c : _colliders) {
        c->_world = nullptr;
        c->_body = nullptr;
        c->_owner = nullptr;
        c->_fixtures.clear();
        c->_registryIndex = -1;
    }
    for (Rigidbody* rb : _bodies) {
        rb->_world = nullptr;
        rb->_body = nullptr;
        rb->_colliders.clear();
    }
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    _velocityIterations = std::max(1, velocityIterations);
    _positionIterations = std::max(1, positionIterations);
}

void PhysicsWorld::SetSubsteps(int substeps) { _substeps = std::max(1, substeps); }

int PhysicsWorld::BodyCount() const { return _world->GetBodyCount(); }

int PhysicsWorld::TouchingCount() const { return _tracker->TouchingCount(); }

int PhysicsWorld::NextGroup() {
    _groups = _groups % 32000 + 1;
    return _groups;
}

// ---------------------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) {
        return;
    }
    _stepSeconds = dt;
    TakeUpChanges(dt);
    const std::vector<StepParticipant*> participants = _participants;
    int substeps = _substeps;
    for (StepParticipant* participant : participants) {
        participant->BeforeStep(dt);
        substeps = std::max(substeps, participant->RequiredSubsteps());
    }

    _swept = false;
    if (_continuous) {
        const float worst = WorstTravel(dt / static_cast<float>(substeps), dt);
        if (worst > 1.f) {
            const float needed = std::ceil(static_cast<float>(substeps) * worst);
            if (needed <= static_cast<float>(std::max(kMaxSafetySubsteps, substeps))) {
                substeps = static_cast<int>(needed);
            } else {
                _swept = true;
            }
        }
    }
    _world->SetContinuousPhysics(_swept);
    _lastSubsteps = substeps;

    _profile = {};
    const float h = dt / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        _world->Step(h, _velocityIterations, _positionIterations);
        const b2Profile& p = _world->GetProfile();
        _profile.step += p.step;
        _profile.collide += p.collide;
        _profile.solve += p.solve;
        _profile.solveInit += p.solveInit;
        _profile.solveVelocity += p.solveVelocity;
        _profile.solvePosition += p.solvePosition;
        _profile.broadphase += p.broadphase;
        _profile.solveTOI += _swept ? p.solveTOI : 0.f; // left over from the last sweep otherwise
        for (StepParticipant* participant : participants) {
            participant->AfterSubstep(h);
        }
    }

    WriteBack();
    _tracker->Collect(_events);
    // The lists may change under callbacks; components stay allocated until the end of the frame.
    for (StepParticipant* participant : std::vector<StepParticipant*>(_participants)) {
        participant->ReportContacts();
    }
    const std::vector<ContactEvent> events = std::move(_events);
    _events.clear();
    Dispatch(events);
}

namespace {

// Half the narrowest cross-section of a shape: how far it reaches either side of its middle.
float ShapeThickness(const b2Shape* shape) {
    switch (shape->GetType()) {
    case b2Shape::e_circle:
        return shape->m_radius;
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        float inner = std::numeric_limits<float>::max();
        for (int i = 0; i < polygon->m_count; ++i) {
            inner =
                std::min(inner, b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
        }
        return inner + polygon->m_radius;
    }
    default:
        return shape->m_radius; // edges and chains: their rounding
    }
}

} // namespace

float PhysicsWorld::ThinnestWall() {
    if (_wallsChanged) {
        _wallsChanged = false;
        _thinnestWall = std::numeric_limits<float>::max();
        _thinnestMovingWall = std::numeric_limits<float>::max();
        for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_dynamicBody) {
                continue;
            }
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                if (!f->IsSensor()) {
                    _thinnestWall = std::min(_thinnestWall, ShapeThickness(f->GetShape()));
                }
            }
        }
        // Box2D never sweeps against moving bodies: only short enough substeps keep a coin out of a rope.
        for (const StepParticipant* participant : _participants) {
            if (const float thickness = participant->WallThickness(); thickness > 0.f) {
                _thinnestMovingWall = std::min(_thinnestMovingWall, thickness);
            }
        }
        _thinnestWall = std::min(_thinnestWall, _thinnestMovingWall);
    }
    return _thinnestWall;
}

namespace {

// The thinnest shape near a body that it could pass through: walls (static and kinematic shapes) for a
// dynamic body, dynamic shapes for a moving kinematic one. Box2D's tree answers with padded boxes, so
// it may name a shape a little out of reach, never miss one in reach.
class ThinnestInReach final : public b2QueryCallback {
public:
    ThinnestInReach(const b2Body& self, bool selfDynamic) : _self(self), _dynamic(selfDynamic) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const b2Body* other = fixture->GetBody();
        if (other != &_self && !fixture->IsSensor() && (other->GetType() == b2_dynamicBody) != _dynamic) {
            thinnest = std::min(thinnest, ShapeThickness(fixture->GetShape()));
        }
        return true;
    }

    float thinnest = std::numeric_limits<float>::max();

private:
    const b2Body& _self;
    bool _dynamic;
};

} // namespace

float PhysicsWorld::WorstTravel(float h, float stepSeconds) {
    // A body starting clear of a wall cannot end past the wall's middle while it moves less than both
    // their half thicknesses together; the margin covers what gravity adds within the substep.
    constexpr float kSafeFraction = 0.8f;
    const float wall = ThinnestWall();
    if (wall == std::numeric_limits<float>::max()) {
        return 0.f; // nothing to pass through
    }
    const float gravityStep = glm::length(glm::vec2(_gravity)) * h;
    // First against the thinnest wall anywhere, which is cheap and settles almost every body.
    _tooFast.clear();
    float worst = 0.f;
    float fastest = 0.f;
    for (const Rigidbody* rb : _bodies) {
        const b2Body* body = rb->_body;
        if (!body->IsAwake() || body->GetFixtureList() == nullptr) {
            continue;
        }
        if (body->IsBullet()) {
            return std::numeric_limits<float>::infinity();
        }
        const bool dynamic = body->GetType() == b2_dynamicBody;
        const float speed = body->GetLinearVelocity().Length() +
                            std::abs(body->GetAngularVelocity()) * rb->_reach +
                            (dynamic ? gravityStep * body->GetGravityScale() : 0.f);
        fastest = std::max(fastest, speed);
        // A moving wall is measured against its own thickness alone: it may meet the thinnest body.
        const float safe = kSafeFraction * (rb->_thickness + (dynamic ? wall : 0.f));
        const float travel = speed * h / std::max(safe, b2_linearSlop);
        if (travel > 1.f) {
            _tooFast.push_back({rb, speed});
        } else {
            worst = std::max(worst, travel);
        }
    }
    // Then each body that failed, against what lies within its reach over the whole step: its own
    // move and that of the fastest other body, which may be coming its way.
    for (const auto& [rb, speed] : _tooFast) {
        const b2Body& body = *rb->_body;
        const bool dynamic = body.GetType() == b2_dynamicBody;
        b2AABB box = body.GetFixtureList()->GetAABB(0);
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                box.Combine(f->GetAABB(child));
            }
        }
        const float reach = (speed + fastest) * stepSeconds + b2_linearSlop;
        box.lowerBound -= b2Vec2(reach, reach);
        box.upperBound += b2Vec2(reach, reach);
        ThinnestInReach query(body, dynamic);
        _world->QueryAABB(&query, box);
        // A rope is not in Box2D's tree as a wall: a dynamic body keeps its check against every rope.
        const float near = dynamic ? std::min(query.thinnest, _thinnestMovingWall) : query.thinnest;
        if (near == std::numeric_limits<float>::max()) {
            continue;
        }
        const float safe = kSafeFraction * (rb->_thickness + near);
        worst = std::max(worst, speed * h / std::max(safe, b2_linearSlop));
    }
    for (const StepParticipant* participant : _participants) {
        worst = std::max(worst, participant->WorstTravel(h, kSafeFraction, gravityStep, wall));
    }
    return worst;
}

void PhysicsWorld::MeasureShapes(Rigidbody& rb) {
    float thickness = std::numeric_limits<float>::max();
    float reach = 0.f;
    for (const b2Fixture* f = rb._body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        thickness = std::min(thickness, ShapeThickness(shape));
        switch (shape->GetType()) {
        case b2Shape::e_circle: // spinning moves no part of a circle about its centre
            reach = std::max(reach, static_cast<const b2CircleShape*>(shape)->m_p.Length());
            break;
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < polygon->m_count; ++i) {
                reach = std::max(reach, polygon->m_vertices[i].Length() + polygon->m_radius);
            }
            break;
        }
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            reach = std::max(reach,
                             std::max(edge->m_vertex1.Length(), edge->m_vertex2.Length()) + edge->m_radius);
            break;
        }
        default:
            break;
        }
    }
    rb._thickness = rb._body->GetFixtureList() ? thickness : 0.f;
    rb._reach = reach;
}

// ---------------------------------------------------------------------------------------------------------
// Step participants

void PhysicsWorld::AddParticipant(StepParticipant& participant) {
    if (std::find(_participants.begin(), _participants.end(), &participant) == _participants.end()) {
        _participants.push_back(&participant);
    }
    _wallsChanged = true;
}

void PhysicsWorld::RemoveParticipant(StepParticipant& participant) {
    std::erase(_participants, &participant);
    _wallsChanged = true;
}

b2World& StepParticipant::Box2D(PhysicsWorld& world) { return world.Box2D(); }

int StepParticipant::NextGroup(PhysicsWorld& world) { return world.NextGroup(); }

void StepParticipant::JoinWorld(PhysicsWorld& world, StepParticipant& participant) {
    world.AddParticipant(participant);
}

void StepParticipant::LeaveWorld(PhysicsWorld& world, StepParticipant& participant) {
    world.RemoveParticipant(participant);
}

} // namespace engine
