/*
 * Builds a rope as a chain of thin Box2D boxes joined end to end by revolute joints, and ties that
 * chain to its object's transform, layer and attachments. Build lays the path out as bodies and
 * joints and then joins the physics world, whose step reaches the rope through BeforeStep,
 * AfterSubstep and ReportContacts. Element k links particles k and k + 1, and _joints keeps its
 * joint under the same index, so those arrays must stay aligned. Release undoes Build, and
 * ForgetWorld drops the same pointers without touching Box2D.
 */
#include "platform/rope/Rope.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlanarMath.h"
#include "platform/rope/RopeAttachment.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Points at equal arc-length steps along a polyline (count + 1 of them, ends included).
std::vector<glm::vec2> Resample(const std::vector<glm::vec2>& path, int count) {
    // lengths[i] is the distance along the path to point i. The path needs two points or more and
    // count must be above zero; Build and the constructor see to both.
    std::vector<float> lengths{0.f};
    for (std::size_t i = 1; i < path.size(); ++i) {
        lengths.push_back(lengths.back() + glm::length(path[i] - path[i - 1]));
    }
    const float total = lengths.back();
    std::vector<glm::vec2> points;
    std::size_t leg = 1;
    for (int k = 0; k <= count; ++k) {
        const float s = total * static_cast<float>(k) / static_cast<float>(count);
        // s never decreases, so leg moves forward and is not searched again. For the path (0,0),
        // (4,0), (4,2) and count 3, s runs 0, 2, 4, 6 and gives (0,0), (2,0), (4,0), (4,2).
        while (leg + 1 < path.size() && lengths[leg] < s) {
            ++leg;
        }
        const float span = lengths[leg] - lengths[leg - 1];
        // Repeated path points make a leg of zero length; t is then 0 instead of a division by
        // zero.
        const float t = span > 0.f ? std::clamp((s - lengths[leg - 1]) / span, 0.f, 1.f) : 0.f;
        points.push_back(path[leg - 1] + (path[leg] - path[leg - 1]) * t);
    }
    return points;
}

// The part of the shape's radius that is Box2D's collision skin rather than visible surface.
float Skin(const b2Shape* shape) { return shape->GetType() == b2Shape::e_circle ? 0.f : b2_polygonRadius; }

} // namespace

// The limits keep later arithmetic valid: two particles give at least one joint, and a positive
// thickness and mass give each box a real area and density.
Rope::Rope(RopeDef def) : _def(std::move(def)) {
    _def.particleCount = std::max(2, _def.particleCount);
    _def.thickness = std::max(_def.thickness, b2_linearSlop);
    _def.particleMass = std::max(_def.particleMass, 1e-4f);
}

// Attachments can outlive the rope, so they are unbound and lose their pointer to it before it
// goes.
Rope::~Rope() {
    Release();
    for (RopeAttachment* a : _attachments) {
        a->_boundRope = nullptr;
    }
}

void Rope::OnEnable() { Build(); }

void Rope::OnDisable() { Release(); }

b2Body* Rope::ParticleBody(int particle) const {
    // Negative indices count from the end: with 48 particles, -1 becomes 47 and -48 becomes 0,
    // while -49 stays negative and yields null.
    if (particle < 0) {
        particle += ParticleCount();
    }
    if (particle < 0 || particle >= ParticleCount()) {
        return nullptr;
    }
    return _particles[static_cast<std::size_t>(particle)];
}

glm::vec3 Rope::ParticlePosition(int particle) const {
    const b2Body* body = ParticleBody(particle);
    if (!body) {
        throw std::out_of_range("Rope::ParticlePosition: no particle " + std::to_string(particle));
    }
    return {body->GetPosition().x, body->GetPosition().y, _z};
}

glm::vec3 Rope::ParticleVelocity(int particle) const {
    const b2Body* body = ParticleBody(particle);
    if (!body) {
        throw std::out_of_range("Rope::ParticleVelocity: no particle " + std::to_string(particle));
    }
    return {body->GetLinearVelocity().x, body->GetLinearVelocity().y, 0.f};
}

void Rope::Build() {
    // A rope that is already built is left as it is; a path that is too short is logged and leaves
    // the rope unbuilt.
    if (IsBuilt() || _def.path.size() < 2) {
        if (_def.path.size() < 2) {
            Log::Error("Rope on '{}' needs a path of at least two points", gameObject().Name());
        }
        return;
    }
    _world = &scene().System<PhysicsWorld>();
    b2World& world = Box2D();
    const Transform& t = transform();
    std::vector<glm::vec2> path;
    for (const glm::vec3& p : _def.path) {
        path.emplace_back(t.TransformPoint(p));
    }
    // One point more than there are particles, because particle i spans points i and i + 1.
    const std::vector<glm::vec2> points = Resample(path, _def.particleCount);
    _z = t.Position().z;
    _group = NextGroup(*_world);
    _layer = gameObject().Layer();

    const int count = _def.particleCount;
    _particles.reserve(static_cast<std::size_t>(count));
    _halfLengths.clear();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = points[static_cast<std::size_t>(i)];
        const glm::vec2 b = points[static_cast<std::size_t>(i) + 1];
        const glm::vec2 d = b - a;
        // Coinciding points would give a box of no length and an infinite density, so the half
        // length has a floor.
        const float half = std::max(0.5f * glm::length(d), b2_linearSlop);
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position.Set(0.5f * (a.x + b.x), 0.5f * (a.y + b.y));
        // Each box's local x axis runs along the rope. Join, Relay and Strands rely on this when
        // they take (±half length, 0) as a segment's ends.
        bodyDef.angle = std::atan2(d.y, d.x);
        bodyDef.linearDamping = _def.damping;
        bodyDef.angularDamping = _def.angularDamping;
        bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(this));
        b2Body* body = world.CreateBody(&bodyDef);
        b2PolygonShape box;
        box.SetAsBox(half, _def.thickness);
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &box;
        // The box is 2 * half long and 2 * thickness high, so this density gives it a mass of
        // particleMass. The default rope has segments of half length 0.0625, giving 5 / (4 *
        // 0.0625 * 0.05) = 400.
        fixtureDef.density = _def.particleMass / (4.f * half * _def.thickness);
        fixtureDef.friction = _def.friction;
        fixtureDef.restitution = _def.bounciness;
        body->CreateFixture(&fixtureDef);
        _particles.push_back(body);
        _halfLengths.push_back(half);
    }
    ApplyFilter();

    // Elements start afresh, so disabling and enabling a torn rope makes it whole again.
    _elements.clear();
    _joints.assign(static_cast<std::size_t>(count - 1), nullptr);
    for (int i = 0; i + 1 < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        _elements.push_back({i, i + 1, _halfLengths[k] + _halfLengths[k + 1], false});
        Join(k);
    }

    // Records the pose the particles were laid out from; BeforeStep measures later moves of the
    // transform against it.
    const glm::vec3 p = t.Position();
    _syncedPosition = {p.x, p.y};
    _syncedRotation = t.Rotation();
    _stamp = planar::ChainStamp(t);
    JoinWorld(*_world, *this);
    // Attachments bind last because they need the particle bodies in place. The loop runs over a
    // copy, so it stays valid if the list changes meanwhile.
    for (RopeAttachment* a : std::vector<RopeAttachment*>(_attachments)) {
        a->Bind(*this);
    }
}

void Rope::Release() {
    // Attachments go first: Unbind destroys their joints and anchors through _world, and Box2D
    // would destroy those joints along with the particle bodies, leaving stale pointers behind.
    for (RopeAttachment* a : _attachments) {
        a->Unbind();
    }
    // Without a world there is nothing to destroy, so calling this on an unbuilt or already
    // released rope just clears the lists.
    if (_world) {
        b2World& world = Box2D();
        for (b2Joint*& joint : _joints) {
            if (joint) {
                world.DestroyJoint(joint);
                joint = nullptr;
            }
        }
        for (b2Body* body : _particles) {
            world.DestroyBody(body);
        }
        LeaveWorld(*_world, *this);
    }
    _world = nullptr;
    _particles.clear();
    _joints.clear();
    _contacts.clear();
}

// Clears pointers without destroying anything. With _world null, a later Release or Unbind makes
// no Box2D calls on objects that no longer belong to the rope.
void Rope::ForgetWorld() {
    for (RopeAttachment* a : _attachments) {
        a->_joint = nullptr;
        a->_anchor = nullptr;
        a->_targetBody = nullptr;
        a->_particleBody = nullptr;
    }
    _world = nullptr;
    _particles.clear();
    _joints.clear();
}

// Overwrites the element's slot, so any earlier joint there must already be destroyed.
void Rope::Join(std::size_t element) {
    const RopeElement& e = _elements[element];
    const auto i = static_cast<std::size_t>(e.particle1);
    const auto j = static_cast<std::size_t>(e.particle2);
    b2RevoluteJointDef def;
    def.bodyA = _particles[i];
    def.bodyB = _particles[j];
    // Pins the right end of one box to the left end of the next. The scale moves the pins and not
    // the boxes: at scale 2 a half length of 0.0625 puts the pin 0.125 from each centre, so the
    // centres of a straight run sit 0.25 apart.
    def.localAnchorA.Set(_halfLengths[i] * _stretchingScale, 0.f);
    def.localAnchorB.Set(-_halfLengths[j] * _stretchingScale, 0.f);
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.collideConnected = false;
    _joints[element] = Box2D().CreateJoint(&def);
}

void Rope::Tear(int element) {
    if (element < 0 || static_cast<std::size_t>(element) >= _elements.size()) {
        throw std::out_of_range("Rope::Tear: no element " + std::to_string(element) + " (the rope has " +
                                std::to_string(_elements.size()) + ")");
    }
    const auto k = static_cast<std::size_t>(element);
    // The flag outlasts the joint: RebuildConstraintsFromElements skips torn elements, Strands
    // splits there and RequiredSubsteps drops to 1.
    _elements[k].torn = true;
    // After a release the elements remain but _joints is empty, so then just the flag is set.
    if (k < _joints.size() && _joints[k]) {
        Box2D().DestroyJoint(_joints[k]);
        _joints[k] = nullptr;
        _particles[k]->SetAwake(true);
        _particles[k + 1]->SetAwake(true);
    }
}

void Rope::RebuildConstraintsFromElements() {
    if (!IsBuilt()) {
        return;
    }
    for (std::size_t k = 0; k < _elements.size(); ++k) {
        if (_joints[k]) {
            Box2D().DestroyJoint(_joints[k]);
            _joints[k] = nullptr;
        }
        if (!_elements[k].torn) {
            Join(k);
        }
    }
    // Box2D does not wake bodies when a joint is created, so a resting rope is woken to feel its
    // new constraints.
    for (b2Body* body : _particles) {
        body->SetAwake(true);
    }
}

void Rope::SetStretchingScale(float scale) {
    const float previous = _stretchingScale;
    // Negative scales become 0. On an unbuilt rope the value is merely stored, and Join applies it
    // when Build runs.
    _stretchingScale = std::max(scale, 0.f);
    if (IsBuilt() && _stretchingScale != previous) {
        // The joints alone would pull a long chain to its new length only over many seconds.
        Relay();
    }
    RebuildConstraintsFromElements();
}

// Walks from the first particle to the last, so particle k is already in its new place when k + 1
// is set against it. A torn element is skipped, which leaves particle k + 1 where it was as the
// start of the next run.
void Rope::Relay() {
    for (std::size_t k = 0; k < _elements.size(); ++k) {
        if (_elements[k].torn) {
            continue;
        }
        b2Body* a = _particles[k];
        b2Body* b = _particles[k + 1];
        const b2Vec2 joint = a->GetWorldPoint(b2Vec2(_halfLengths[k] * _stretchingScale, 0.f));
        const b2Vec2 offset =
            b->GetPosition() - b->GetWorldPoint(b2Vec2(-_halfLengths[k + 1] * _stretchingScale, 0.f));
        // The offset leads from b's pinned end to its centre and depends on its angle, not its
        // place. For level segments of half length 0.0625 at scale 2, with a at x = 0, the pin is
        // at 0.125 and b's centre lands at 0.25.
        b->SetTransform(joint + offset, b->GetAngle());
    }
}

void Rope::ApplyFilter() {
    const int layer = std::clamp(gameObject().Layer(), 0, Physics::kMaxLayers - 1);
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    filter.maskBits = Physics::CollisionMask(layer);
    filter.groupIndex = static_cast<std::int16_t>(-_group); // particles of one rope never collide
    for (b2Body* body : _particles) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            f->SetFilterData(filter);
        }
    }
    // Keeps the layer as the object gives it, not the clamped one. BeforeStep compares against it,
    // and a clamped value would cause a refilter every step for a layer out of range.
    _layer = gameObject().Layer();
    _matrixVersion = Physics::MatrixVersion();
}

int Rope::RequiredSubsteps() const {
    if (!IsBuilt() ||
        std::any_of(_elements.begin(), _elements.end(), [](const RopeElement& e) { return e.torn; })) {
        return 1;
    }
    return std::max(1, _def.substeps);
}

// Returns the largest distance an awake particle may cover in h, as a multiple of the safe
// distance. With thickness and wall both 0.05 and a fraction of 0.5, safe is 0.05; a total speed
// of 6 over h = 1/60 covers 0.1 and gives 2. A sleeping rope gives 0.
float Rope::WorstTravel(float h, float safeFraction, float gravityStep, float wall) const {
    float worst = 0.f;
    const float safe = safeFraction * (_def.thickness + wall);
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const b2Body* body = _particles[i];
        if (body->IsAwake()) {
            // An upper bound for a segment's tip: its linear speed, the speed its spin gives the
            // end, and what gravity adds.
            const float speed = body->GetLinearVelocity().Length() +
                                std::abs(body->GetAngularVelocity()) * _halfLengths[i] + gravityStep;
            worst = std::max(worst, speed * h / safe);
        }
    }
    return worst;
}

void Rope::BeforeStep(float dt) {
    if (!IsBuilt()) {
        return;
    }
    if (gameObject().Layer() != _layer || Physics::MatrixVersion() != _matrixVersion) {
        ApplyFilter();
    }
    const Transform& t = transform();
    const std::uint64_t stamp = planar::ChainStamp(t);
    if (stamp != _stamp) {
        // Code moved the rope: carry every particle rigidly with it.
        const glm::vec3 p = t.Position();
        const glm::quat rotation = t.Rotation();
        const float turn = planar::TwistAboutZ(rotation * glm::inverse(_syncedRotation));
        const glm::vec2 to(p.x, p.y);
        // The stamp can change without a move in the plane, for example when only z changes; the
        // particles then keep their state and just the records below are updated.
        if (turn != 0.f || to != _syncedPosition) {
            const b2Rot r(turn);
            const b2Vec2 from(_syncedPosition.x, _syncedPosition.y);
            for (b2Body* body : _particles) {
                // Turns about the old position, then shifts to the new one. If the rope goes from
                // (0,0) to (2,0) with a quarter turn, a particle at (1,0) ends at (2,1).
                const b2Vec2 moved = b2Mul(r, body->GetPosition() - from) + b2Vec2(to.x, to.y);
                body->SetTransform(moved, body->GetAngle() + turn);
                // Velocity turns with the rope but gains nothing from the move itself, so a
                // teleport does not fling the particles.
                body->SetLinearVelocity(b2Mul(r, body->GetLinearVelocity()));
                body->SetAwake(true);
            }
            for (RopeAttachment* a : _attachments) {
                a->SnapAnchor();
            }
        }
        _syncedPosition = to;
        _syncedRotation = rotation;
        _z = p.z;
        _stamp = stamp;
    }
    // Runs after the rope has been carried along, so attachments work out their goals from the
    // current transforms.
    for (RopeAttachment* a : _attachments) {
        a->BeforeStep(dt);
    }
}

void Rope::AfterSubstep(float h) {
    for (RopeAttachment* a : std::vector<RopeAttachment*>(_attachments)) {
        a->AfterSubstep(h);
    }
}

void Rope::ReportContacts() {
    _contacts.clear();
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const b2Body* body = _particles[i];
        for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching()) {
                continue;
            }
            b2Fixture* mine = contact->GetFixtureA();
            b2Fixture* other = contact->GetFixtureB();
            float sign = 1.f;
            // Box2D may list the pair in either order. The swap puts the particle first, and the
            // sign turns the normal so that it points from the particle to the collider.
            if (mine->GetBody() != body) {
                std::swap(mine, other);
                sign = -1.f;
            }
            const auto* collider = reinterpret_cast<const Collider*>(other->GetUserData().pointer);
            // Rope fixtures carry no user data, so contacts with other ropes are dropped here
            // along with sensors and unregistered colliders.
            if (!collider || collider->RegistryIndex() < 0 || mine->IsSensor() || other->IsSensor()) {
                continue;
            }
            const int points = contact->GetManifold()->pointCount;
            if (points == 0) {
                continue;
            }
            // The manifold measures to Box2D's skin; add it back to get the gap between visible surfaces.
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            float separation = manifold.separations[0];
            b2Vec2 point = manifold.points[0];
            // A box lying flat touches at two points; they are reported as one contact with the
            // smaller gap and the midpoint.
            if (points > 1) {
                separation = std::min(separation, manifold.separations[1]);
                point = 0.5f * (manifold.points[0] + manifold.points[1]);
            }
            RopeContact c;
            // Polygons whose skins just touch measure 0 and come out as a gap of 2 *
            // b2_polygonRadius; against a circle just the rope's own skin is added.
            c.distance = separation + Skin(mine->GetShape()) + Skin(other->GetShape());
            c.particle = static_cast<int>(i);
            c.collider = collider->RegistryIndex();
            c.point = {point.x, point.y, _z};
            c.normal = {manifold.normal.x * sign, manifold.normal.y * sign, 0.f};
            _contacts.push_back(c);
        }
    }
    // Listeners get a reference to _contacts, which the next step clears, so they must copy what
    // they want to keep.
    OnCollision.Raise(_contacts);
}

std::vector<std::vector<glm::vec3>> Rope::Strands() const {
    std::vector<std::vector<glm::vec3>> strands;
    if (!IsBuilt()) {
        return strands;
    }
    const auto end = [this](std::size_t i, float side) {
        const b2Vec2 p = _particles[i]->GetWorldPoint(b2Vec2(side * _halfLengths[i], 0.f));
        return glm::vec3(p.x, p.y, _z);
    };
    // With four particles and element 1 torn, this gives two strands of three points: the outer
    // end, the joint in the middle and the end at the tear, for each half.
    std::vector<glm::vec3> strand{end(0, -1.f)};
    for (std::size_t i = 0; i + 1 < _particles.size(); ++i) {
        if (_elements[i].torn) {
            strand.push_back(end(i, 1.f));
            strands.push_back(std::move(strand));
            strand = {end(i + 1, -1.f)};
        } else {
            // Neighbouring ends can lie apart, as when the rope is stretched, so the line passes
            // midway between them.
            strand.push_back(0.5f * (end(i, 1.f) + end(i + 1, -1.f)));
        }
    }
    strand.push_back(end(_particles.size() - 1, 1.f));
    strands.push_back(std::move(strand));
    return strands;
}

void Rope::AddAttachment(RopeAttachment& attachment) {
    if (std::find(_attachments.begin(), _attachments.end(), &attachment) == _attachments.end()) {
        _attachments.push_back(&attachment);
    }
    // Either enabling order works: on a built rope the attachment binds now, otherwise Build binds
    // it from the list.
    if (IsBuilt()) {
        attachment.Bind(*this);
    }
}

void Rope::RemoveAttachment(RopeAttachment& attachment) {
    attachment.Unbind();
    std::erase(_attachments, &attachment);
}

} // namespace engine
