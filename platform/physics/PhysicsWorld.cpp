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

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _backend(physics::MakeBackend(Physics::Backend(), glm::vec2(Physics::DefaultGravity()))),
      _tracker(std::make_unique<ContactTracker>(*_backend)), _gravity(Physics::DefaultGravity()),
      _requestedGravity(Physics::DefaultGravity()), _matrixVersion(Physics::MatrixVersion()) {
    _backend->SetListeners(_tracker.get(), this);
    _backend->SetIterations(_velocityIterations, _positionIterations);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene's objects are gone by now; whatever is left only loses its pointers into the world.
    _backend->SetListeners(nullptr, nullptr);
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

// Joints die with the bodies they hold; their owners must not keep a pointer to one.
void PhysicsWorld::JointDestroyed(physics::Joint* joint, void* owner) {
    static_cast<JointOwner*>(owner)->JointDestroyed(joint);
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    _velocityIterations = std::max(1, velocityIterations);
    _positionIterations = std::max(1, positionIterations);
    _backend->SetIterations(_velocityIterations, _positionIterations);
}

void PhysicsWorld::SetSubsteps(int substeps) { _substeps = std::max(1, substeps); }

int PhysicsWorld::BodyCount() const { return _backend->BodyCount(); }

int PhysicsWorld::TouchingCount() const { return _tracker->TouchingCount(); }

int PhysicsWorld::NextGroup() {
    // Runs from 1 to 32000 and starts over: 31999 gives 32000, and 32000 gives 1. A number can
    // therefore come round again while an earlier holder still uses it.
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
            const bool sweeps = _backend->CanSweep();
            const int most = std::max(sweeps ? kMaxSafetySubsteps : kMaxUnsweptSubsteps, substeps);
            if (needed <= static_cast<float>(most)) {
                substeps = static_cast<int>(needed);
            } else if (sweeps) {
                _swept = true;
            } else {
                substeps = most; // as short as it takes; what is faster still may pass a thin wall
            }
        }
    }
    _backend->SetSweeping(_swept);
    _lastSubsteps = substeps;

    _profile = {};
    const float h = dt / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        _backend->Step(h);
        _backend->AddProfile(_profile, _swept);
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

float PhysicsWorld::ThinnestWall() {
    if (_wallsChanged) {
        _wallsChanged = false;
        _thinnestWall = std::numeric_limits<float>::max();
        _thinnestMovingWall = std::numeric_limits<float>::max();
        for (const Collider* c : _colliders) {
            if (!c->_body || _backend->Type(c->_body) == physics::BodyType::Dynamic) {
                continue;
            }
            for (const physics::Shape* f : c->_fixtures) {
                if (!_backend->IsSensor(f)) {
                    _thinnestWall = std::min(_thinnestWall, _backend->Thickness(f));
                }
            }
        }
        // Moving bodies are never swept against each other: only short enough substeps keep a coin out of a rope.
        for (const StepParticipant* participant : _participants) {
            if (const float thickness = participant->WallThickness(); thickness > 0.f) {
                _thinnestMovingWall = std::min(_thinnestMovingWall, thickness);
            }
        }
        _thinnestWall = std::min(_thinnestWall, _thinnestMovingWall);
    }
    return _thinnestWall;
}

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
    physics::Backend& backend = *_backend;
    for (const Rigidbody* rb : _bodies) {
        const physics::Body* body = rb->_body;
        if (!backend.IsAwake(body) || !backend.HasShapes(body)) {
            continue;
        }
        if (backend.IsBullet(body)) {
            return std::numeric_limits<float>::infinity();
        }
        const bool dynamic = backend.Type(body) == physics::BodyType::Dynamic;
        const float speed = glm::length(backend.LinearVelocity(body)) +
                            std::abs(backend.AngularVelocity(body)) * rb->_reach +
                            (dynamic ? gravityStep * backend.GravityScale(body) : 0.f);
        fastest = std::max(fastest, speed);
        // A moving wall is measured against its own thickness alone: it may meet the thinnest body.
        const float safe = kSafeFraction * (rb->_thickness + (dynamic ? wall : 0.f));
        const float travel = speed * h / std::max(safe, physics::kLinearSlop);
        if (travel > 1.f) {
            _tooFast.push_back({rb, speed});
        } else {
            worst = std::max(worst, travel);
        }
    }
    // Then each body that failed, against what lies within its reach over the whole step: its own
    // move and that of the fastest other body, which may be coming its way. The thinnest shape near a
    // body that it could pass through: walls (static and kinematic shapes) for a dynamic body, dynamic
    // shapes for a moving kinematic one. The query answers with padded boxes, so it may name a shape a
    // little out of reach, never miss one in reach.
    for (const auto& [rb, speed] : _tooFast) {
        physics::Body* body = rb->_body;
        const bool dynamic = backend.Type(body) == physics::BodyType::Dynamic;
        physics::Box box = backend.Bounds(body);
        const float reach = (speed + fastest) * stepSeconds + physics::kLinearSlop;
        box.lower -= glm::vec2(reach, reach);
        box.upper += glm::vec2(reach, reach);
        float thinnest = std::numeric_limits<float>::max();
        backend.QueryBox(box, [&](physics::Shape* shape) {
            const physics::Body* other = backend.BodyOf(shape);
            if (other != body && !backend.IsSensor(shape) &&
                (backend.Type(other) == physics::BodyType::Dynamic) != dynamic) {
                thinnest = std::min(thinnest, backend.Thickness(shape));
            }
        });
        // A rope is not among the walls: a dynamic body keeps its check against every rope.
        const float near = dynamic ? std::min(thinnest, _thinnestMovingWall) : thinnest;
        if (near == std::numeric_limits<float>::max()) {
            continue;
        }
        const float safe = kSafeFraction * (rb->_thickness + near);
        worst = std::max(worst, speed * h / std::max(safe, physics::kLinearSlop));
    }
    for (const StepParticipant* participant : _participants) {
        worst = std::max(worst, participant->WorstTravel(h, kSafeFraction, gravityStep, wall));
    }
    return worst;
}

void PhysicsWorld::MeasureShapes(Rigidbody& rb) {
    float thickness = std::numeric_limits<float>::max();
    float reach = 0.f;
    for (const Collider* c : rb._colliders) {
        for (const physics::Shape* shape : c->_fixtures) {
            thickness = std::min(thickness, _backend->Thickness(shape));
            reach = std::max(reach, _backend->Reach(shape));
        }
    }
    rb._thickness = _backend->HasShapes(rb._body) ? thickness : 0.f;
    rb._reach = reach;
}

// ---------------------------------------------------------------------------------------------------------
// Step participants

void PhysicsWorld::AddParticipant(StepParticipant& participant) {
    // Joining twice keeps a single entry, so a participant is not stepped twice. The wall flag is
    // set either way, which lets a repeated join refresh a changed thickness.
    if (std::find(_participants.begin(), _participants.end(), &participant) == _participants.end()) {
        _participants.push_back(&participant);
    }
    _wallsChanged = true;
}

void PhysicsWorld::RemoveParticipant(StepParticipant& participant) {
    // Erasing one that is not listed does nothing. The thinnest wall may have been this
    // participant's, so it is worked out again.
    std::erase(_participants, &participant);
    _wallsChanged = true;
}

physics::Backend& StepParticipant::Backend(PhysicsWorld& world) { return world.Backend(); }

int StepParticipant::NextGroup(PhysicsWorld& world) { return world.NextGroup(); }

void StepParticipant::JoinWorld(PhysicsWorld& world, StepParticipant& participant) {
    world.AddParticipant(participant);
}

void StepParticipant::LeaveWorld(PhysicsWorld& world, StepParticipant& participant) {
    world.RemoveParticipant(participant);
}

} // namespace engine
