/*
 * Simulates a rope as a chain of thin dynamic boxes pinned end to end. Build lays the boxes along
 * the path, pins neighbours, joins the physics world and binds the attachments; Release takes this
 * apart again, while ForgetWorld only drops the pointers. BeforeStep carries the boxes along when
 * the transform was moved, and ReportContacts gathers what the rope touches and raises
 * OnCollision. The elements record which neighbours belong together and which are torn, and the
 * pins can be remade from them. Element k links particles k and k + 1, which the indexing relies
 * on throughout.
 */
#include "platform/rope/Rope.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlanarMath.h"
#include "platform/rope/RopeAttachment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Points at equal arc-length steps along a polyline (count + 1 of them, ends included).
std::vector<glm::vec2> Resample(const std::vector<glm::vec2>& path, int count) {
    // Entry i is the distance along the path from its start to point i. For (0,0), (3,0), (3,1)
    // and a count of 2 the entries are 0, 3, 4, the steps fall at 0, 2, 4, and the points come out
    // as (0,0), (2,0), (3,1). The path needs two points or more, which Build checks.
    std::vector<float> lengths{0.f};
    for (std::size_t i = 1; i < path.size(); ++i) {
        lengths.push_back(lengths.back() + glm::length(path[i] - path[i - 1]));
    }
    const float total = lengths.back();
    std::vector<glm::vec2> points;
    std::size_t leg = 1;
    for (int k = 0; k <= count; ++k) {
        const float s = total * static_cast<float>(k) / static_cast<float>(count);
        // The distance s only grows, so the search goes on from the leg it last reached. It stops
        // at the last leg, so rounding at the end cannot run past the path.
        while (leg + 1 < path.size() && lengths[leg] < s) {
            ++leg;
        }
        const float span = lengths[leg] - lengths[leg - 1];
        // Repeated path points make a leg of length zero; it yields its start point instead of
        // dividing by zero.
        const float t = span > 0.f ? std::clamp((s - lengths[leg - 1]) / span, 0.f, 1.f) : 0.f;
        points.push_back(path[leg - 1] + (path[leg] - path[leg - 1]) * t);
    }
    return points;
}

} // namespace

// Two particles are the fewest that make a joint. Thickness and mass get a floor because Build
// divides by the one and derives the density from the other.
Rope::Rope(RopeDef def) : _def(std::move(def)) {
    _def.particleCount = std::max(2, _def.particleCount);
    _def.thickness = std::max(_def.thickness, physics::kLinearSlop);
    _def.particleMass = std::max(_def.particleMass, 1e-4f);
}

Rope::~Rope() {
    Release();
    // Attachments can outlive the rope, so each one loses its pointer back to it.
    for (RopeAttachment* a : _attachments) {
        a->_boundRope = nullptr;
    }
}

void Rope::OnEnable() { Build(); }

void Rope::OnDisable() { Release(); }

physics::Body* Rope::ParticleBody(int particle) const {
    // Negative numbers count from the end: with 10 particles, -1 is particle 9, -10 is particle 0
    // and -11 gives null.
    if (particle < 0) {
        particle += ParticleCount();
    }
    if (particle < 0 || particle >= ParticleCount()) {
        return nullptr;
    }
    return _particles[static_cast<std::size_t>(particle)];
}

glm::vec3 Rope::ParticlePosition(int particle) const {
    const physics::Body* body = ParticleBody(particle);
    if (!body) {
        throw std::out_of_range("Rope::ParticlePosition: no particle " + std::to_string(particle));
    }
    // The physics is planar, so the depth comes from the z stored by Build and BeforeStep.
    return glm::vec3(Backend().Position(body), _z);
}

glm::vec3 Rope::ParticleVelocity(int particle) const {
    const physics::Body* body = ParticleBody(particle);
    if (!body) {
        throw std::out_of_range("Rope::ParticleVelocity: no particle " + std::to_string(particle));
    }
    return glm::vec3(Backend().LinearVelocity(body), 0.f);
}

void Rope::Build() {
    // Building twice changes nothing. A path that is too short is logged and leaves the rope
    // unbuilt.
    if (IsBuilt() || _def.path.size() < 2) {
        if (_def.path.size() < 2) {
            Log::Error("Rope on '{}' needs a path of at least two points", gameObject().Name());
        }
        return;
    }
    _world = &scene().System<PhysicsWorld>();
    physics::Backend& backend = Backend();
    const Transform& t = transform();
    std::vector<glm::vec2> path;
    for (const glm::vec3& p : _def.path) {
        // Path points are local to the rope's transform; they go to world space and lose their z
        // here.
        path.emplace_back(t.TransformPoint(p));
    }
    // Gives one point more than there are particles, since box i spans points i and i + 1.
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
        // The floor keeps a box from having no length when its two points coincide, which would
        // also make the density infinite.
        const float half = std::max(0.5f * glm::length(d), physics::kLinearSlop);
        physics::BodyDesc bodyDef;
        bodyDef.type = physics::BodyType::Dynamic;
        bodyDef.position = {0.5f * (a.x + b.x), 0.5f * (a.y + b.y)};
        // Turns the box so that its local +x points to the next particle; Join, Relay and Strands
        // count on this.
        bodyDef.angle = std::atan2(d.y, d.x);
        bodyDef.linearDamping = _def.damping;
        bodyDef.angularDamping = _def.angularDamping;
        bodyDef.owner = this;
        physics::Body* body = backend.CreateBody(bodyDef);
        physics::ShapeDesc shapeDef;
        // Half extents of half and thickness make an area of 4 * half * thickness, so the box
        // weighs particleMass whatever its length. With mass 0.1, half 0.25 and thickness 0.05 the
        // area is 0.05 and the density 2.
        shapeDef.density = _def.particleMass / (4.f * half * _def.thickness);
        shapeDef.friction = _def.friction;
        shapeDef.restitution = _def.bounciness;
        // Holds only until ApplyFilter below sets the real category, mask and group.
        shapeDef.filter.category = 1;
        backend.CreateBox(body, {half, _def.thickness}, shapeDef);
        _particles.push_back(body);
        _halfLengths.push_back(half);
    }
    ApplyFilter();

    // Elements start afresh with each build, so tears from an earlier one are gone.
    _elements.clear();
    _joints.assign(static_cast<std::size_t>(count - 1), nullptr);
    for (int i = 0; i + 1 < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        _elements.push_back({i, i + 1, _halfLengths[k] + _halfLengths[k + 1], false});
        Join(k);
    }

    const glm::vec3 p = t.Position();
    // Records the pose the boxes were laid out for, so the first BeforeStep does not take it for a
    // move.
    _syncedPosition = {p.x, p.y};
    _syncedRotation = t.Rotation();
    _stamp = planar::ChainStamp(t);
    JoinWorld(*_world, *this);
    // Runs over a copy, so the loop stays valid if the list changes during a Bind.
    for (RopeAttachment* a : std::vector<RopeAttachment*>(_attachments)) {
        a->Bind(*this);
    }
}

void Rope::Release() {
    // Attachments let go first, while the boxes they are bound to still exist.
    for (RopeAttachment* a : _attachments) {
        a->Unbind();
    }
    // Without a world there is nothing to destroy, and only the lists are emptied.
    if (_world) {
        physics::Backend& backend = Backend();
        // Pins are destroyed before the boxes they connect, so no pin is touched after its bodies
        // are gone.
        for (physics::Joint*& joint : _joints) {
            if (joint) {
                backend.DestroyJoint(joint);
                joint = nullptr;
            }
        }
        for (physics::Body* body : _particles) {
            backend.DestroyBody(body);
        }
        LeaveWorld(*_world, *this);
    }
    _world = nullptr;
    _particles.clear();
    _joints.clear();
    _contacts.clear();
}

// Destroys nothing and makes no backend call; it only drops pointers, here and in the attachments.
// With the world null, a later Release skips its own backend calls too.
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

void Rope::Join(std::size_t element) {
    const RopeElement& e = _elements[element];
    const auto i = static_cast<std::size_t>(e.particle1);
    const auto j = static_cast<std::size_t>(e.particle2);
    // Pins the +x end of one box to the -x end of the next. The scale moves the anchors and not
    // the boxes: with halves of 0.2 and a scale of 0.5 the anchors sit at 0.1, so straight
    // neighbours rest 0.2 apart instead of 0.4.
    _joints[element] = Backend().CreatePin(_particles[i], _particles[j], {_halfLengths[i] * _stretchingScale, 0.f},
                                           {-_halfLengths[j] * _stretchingScale, 0.f}, nullptr);
}

void Rope::Tear(int element) {
    if (element < 0 || static_cast<std::size_t>(element) >= _elements.size()) {
        throw std::out_of_range("Rope::Tear: no element " + std::to_string(element) + " (the rope has " +
                                std::to_string(_elements.size()) + ")");
    }
    const auto k = static_cast<std::size_t>(element);
    // The flag outlasts the pin, so RebuildConstraintsFromElements does not join this place again.
    _elements[k].torn = true;
    // Elements stay after Release while the pins are cleared, so the index is checked here too.
    // Tearing the same element twice finds a null pin and does nothing more.
    if (k < _joints.size() && _joints[k]) {
        physics::Backend& backend = Backend();
        backend.DestroyJoint(_joints[k]);
        _joints[k] = nullptr;
        // Sleeping boxes would hang where they are after losing the pin, so both sides are woken.
        backend.SetAwake(_particles[k], true);
        backend.SetAwake(_particles[k + 1], true);
    }
}

void Rope::RebuildConstraintsFromElements() {
    if (!IsBuilt()) {
        return;
    }
    physics::Backend& backend = Backend();
    for (std::size_t k = 0; k < _elements.size(); ++k) {
        // The anchors are fixed when a pin is made, so a new stretching scale takes effect only
        // through a new pin.
        if (_joints[k]) {
            backend.DestroyJoint(_joints[k]);
            _joints[k] = nullptr;
        }
        if (!_elements[k].torn) {
            Join(k);
        }
    }
    for (physics::Body* body : _particles) {
        backend.SetAwake(body, true);
    }
}

void Rope::SetStretchingScale(float scale) {
    const float previous = _stretchingScale;
    // Negative scales become 0. On a rope that is not built only the value is kept, and Join uses
    // it when Build runs.
    _stretchingScale = std::max(scale, 0.f);
    if (IsBuilt() && _stretchingScale != previous) {
        // The joints alone would pull a long chain to its new length only over many seconds.
        Relay();
    }
    RebuildConstraintsFromElements();
}

void Rope::Relay() {
    physics::Backend& backend = Backend();
    // Goes from the first particle on, because each box is placed against the one before it, which
    // must already be in its final place. Past a tear the next strand starts from its first box
    // where it stands.
    for (std::size_t k = 0; k < _elements.size(); ++k) {
        if (_elements[k].torn) {
            continue;
        }
        physics::Body* a = _particles[k];
        physics::Body* b = _particles[k + 1];
        const glm::vec2 joint = backend.WorldPoint(a, {_halfLengths[k] * _stretchingScale, 0.f});
        // The way from the box's near anchor to its centre. With halves of 0.5 and a scale of 2 on
        // a straight rope, box a at x = 0 has its far anchor at 1, the offset is 1 and box b lands
        // at 2. Angles are kept.
        const glm::vec2 offset =
            backend.Position(b) - backend.WorldPoint(b, {-_halfLengths[k + 1] * _stretchingScale, 0.f});
        backend.SetTransform(b, joint + offset, backend.Angle(b));
    }
}

void Rope::ApplyFilter() {
    // Keeps the shift below within the layers there are; layer 3 gives the category bit 8.
    const int layer = std::clamp(gameObject().Layer(), 0, Physics::kMaxLayers - 1);
    physics::ShapeFilter filter;
    filter.category = static_cast<std::uint16_t>(1u << layer);
    filter.mask = Physics::CollisionMask(layer);
    filter.group = _group; // particles of one rope never collide
    physics::Backend& backend = Backend();
    for (physics::Body* body : _particles) {
        backend.EachShape(body, [&](physics::Shape* f) { backend.SetFilter(f, filter); });
    }
    // Stores the layer as it is, not clamped, because BeforeStep compares it with the raw value; a
    // clamped one would differ each time for a layer out of range and set the filters again on
    // every step.
    _layer = gameObject().Layer();
    _matrixVersion = Physics::MatrixVersion();
}

int Rope::RequiredSubsteps() const {
    // A single tear anywhere brings the whole rope down to one substep.
    if (!IsBuilt() ||
        std::any_of(_elements.begin(), _elements.end(), [](const RopeElement& e) { return e.torn; })) {
        return 1;
    }
    return std::max(1, _def.substeps);
}

float Rope::WorstTravel(float h, float safeFraction, float gravityStep, float wall) const {
    float worst = 0.f;
    // The distance a particle may cover in one step of h. The result is the largest travel as a
    // multiple of it, so above 1 means too far: at speed 10 with h 0.01, a fraction of 0.5 and 0.1
    // for thickness plus wall, 0.1 is covered where 0.05 is allowed, which gives 2.
    const float safe = safeFraction * (_def.thickness + wall);
    const physics::Backend& backend = Backend();
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const physics::Body* body = _particles[i];
        if (backend.IsAwake(body)) {
            // Spin times half length is the speed of the box's ends, which can move faster than
            // its centre. Sleeping boxes are left out.
            const float speed = glm::length(backend.LinearVelocity(body)) +
                                std::abs(backend.AngularVelocity(body)) * _halfLengths[i] + gravityStep;
            worst = std::max(worst, speed * h / safe);
        }
    }
    return worst;
}

void Rope::BeforeStep(float dt) {
    if (!IsBuilt()) {
        return;
    }
    // Changes of layer or collision matrix are picked up here, before the step uses the filters.
    if (gameObject().Layer() != _layer || Physics::MatrixVersion() != _matrixVersion) {
        ApplyFilter();
    }
    const Transform& t = transform();
    const std::uint64_t stamp = planar::ChainStamp(t);
    if (stamp != _stamp) {
        // Code moved the rope: carry every particle rigidly with it.
        const glm::vec3 p = t.Position();
        const glm::quat rotation = t.Rotation();
        // Only the turn about z counts in the plane; other parts of the rotation since the last
        // sync do not move the boxes.
        const float turn = planar::TwistAboutZ(rotation * glm::inverse(_syncedRotation));
        const glm::vec2 to(p.x, p.y);
        if (turn != 0.f || to != _syncedPosition) {
            const float c = std::cos(turn);
            const float s = std::sin(turn);
            const auto rotate = [c, s](glm::vec2 v) { return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y); };
            physics::Backend& backend = Backend();
            for (physics::Body* body : _particles) {
                // Turns about the old position, then shifts to the new one. Moving the rope from
                // (1,0) to (3,0) with a quarter turn takes a box at (2,0) to offset (1,0), then
                // (0,1), and so to (3,1).
                const glm::vec2 moved = rotate(backend.Position(body) - _syncedPosition) + to;
                backend.SetTransform(body, moved, backend.Angle(body) + turn);
                // Velocity turns with the rope, so a swing keeps its direction relative to it.
                backend.SetLinearVelocity(body, rotate(backend.LinearVelocity(body)));
                backend.SetAwake(body, true);
            }
            // Comes after the boxes have moved, so the attachments snap to the new places.
            for (RopeAttachment* a : _attachments) {
                a->SnapAnchor();
            }
        }
        // Stored even when no box moved, so a change of z alone still updates the reported depth
        // and is not examined again on the next step.
        _syncedPosition = to;
        _syncedRotation = rotation;
        _z = p.z;
        _stamp = stamp;
    }
    for (RopeAttachment* a : _attachments) {
        a->BeforeStep(dt);
    }
}

void Rope::AfterSubstep(float h) {
    // A copy again, so a change to the list on the way does not break the loop.
    for (RopeAttachment* a : std::vector<RopeAttachment*>(_attachments)) {
        a->AfterSubstep(h);
    }
}

void Rope::ReportContacts() {
    _contacts.clear();
    physics::Backend& backend = Backend();
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        physics::Body* body = _particles[i];
        backend.EachContact(body, [&](const physics::ContactRef& contact) {
            if (!contact.touching) {
                return;
            }
            physics::Shape* mine = contact.a;
            physics::Shape* other = contact.b;
            // The particle's shape can be on either side of the contact, so the two are swapped
            // until mine belongs to this box.
            if (backend.BodyOf(mine) != body) {
                std::swap(mine, other);
            }
            const auto* collider = static_cast<const Collider*>(backend.ColliderOf(other));
            // Leaves out shapes without a collider, colliders with no registry index, and sensors.
            if (!collider || collider->RegistryIndex() < 0 || backend.IsSensor(mine) || backend.IsSensor(other)) {
                return;
            }
            const physics::Manifold manifold = backend.WorldManifold(contact.contact);
            if (manifold.pointCount == 0) {
                return;
            }
            // The manifold's normal depends on which shape comes first. The sign flips it when the
            // particle's shape is second, so normals mean the same for the rope in each entry.
            const float sign = backend.ShapeA(contact.contact) == mine ? 1.f : -1.f;
            // The manifold measures to the shapes' skins; add them back for the gap between visible surfaces.
            float separation = manifold.separations[0];
            glm::vec2 point = manifold.points[0];
            // Two contact points become one entry, with the smaller gap and the point midway
            // between them.
            if (manifold.pointCount > 1) {
                separation = std::min(separation, manifold.separations[1]);
                point = 0.5f * (manifold.points[0] + manifold.points[1]);
            }
            RopeContact c;
            c.distance = separation + backend.Skin(mine) + backend.Skin(other);
            c.particle = static_cast<int>(i);
            c.collider = collider->RegistryIndex();
            c.point = {point.x, point.y, _z};
            c.normal = {manifold.normal.x * sign, manifold.normal.y * sign, 0.f};
            _contacts.push_back(c);
        });
    }
    // Raised with an empty list too, so listeners can tell that the rope touches nothing now.
    OnCollision.Raise(_contacts);
}

std::vector<std::vector<glm::vec3>> Rope::Strands() const {
    std::vector<std::vector<glm::vec3>> strands;
    if (!IsBuilt()) {
        return strands;
    }
    const physics::Backend& backend = Backend();
    // Side -1 gives the end towards the previous particle and 1 the end towards the next.
    const auto end = [&](std::size_t i, float side) {
        return glm::vec3(backend.WorldPoint(_particles[i], {side * _halfLengths[i], 0.f}), _z);
    };
    std::vector<glm::vec3> strand{end(0, -1.f)};
    for (std::size_t i = 0; i + 1 < _particles.size(); ++i) {
        // A tear closes one strand at its box end and opens another at the next box. Four
        // particles torn at element 1 give two strands of three points each.
        if (_elements[i].torn) {
            strand.push_back(end(i, 1.f));
            strands.push_back(std::move(strand));
            strand = {end(i + 1, -1.f)};
        } else {
            // Pinned ends may not quite meet, and a stretching scale other than 1 parts or
            // overlaps them, so the midpoint keeps the line in one piece.
            strand.push_back(0.5f * (end(i, 1.f) + end(i + 1, -1.f)));
        }
    }
    strand.push_back(end(_particles.size() - 1, 1.f));
    strands.push_back(std::move(strand));
    return strands;
}

void Rope::AddAttachment(RopeAttachment& attachment) {
    // Adding the same attachment again does not list it twice. On a rope that is not built it is
    // only listed, and Build binds it later.
    if (std::find(_attachments.begin(), _attachments.end(), &attachment) == _attachments.end()) {
        _attachments.push_back(&attachment);
    }
    if (IsBuilt()) {
        attachment.Bind(*this);
    }
}

void Rope::RemoveAttachment(RopeAttachment& attachment) {
    // Unbound before it leaves the list, since Release reaches only the attachments still listed.
    attachment.Unbind();
    std::erase(_attachments, &attachment);
}

} // namespace engine
