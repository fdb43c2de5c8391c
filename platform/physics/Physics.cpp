/*
 * Holds the process-wide physics settings: default gravity, layer names, the layer collision
 * matrix and the choice of simulation library. The matrix is one 16-bit mask per layer, kept
 * symmetric by IgnoreLayerCollision, and each change raises a version number by which worlds
 * notice it. The library is settled on the first call to Backend unless SetBackend came earlier.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, Physics::kMaxLayers> DefaultLayerNames() {
    std::array<std::string, Physics::kMaxLayers> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::array<std::string, Physics::kMaxLayers>& LayerNames() {
    static std::array<std::string, Physics::kMaxLayers> names = DefaultLayerNames();
    return names;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kMaxLayers; }

} // namespace

void Physics::SetDefaultGravity(const glm::vec3& gravity) { _gravity = gravity; }

int Physics::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (int i = 0; i < kMaxLayers; ++i) {
        // Unnamed slots are skipped, so an empty name gives -1 and not layer 3. If two layers
        // share a name, the lower one wins.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Physics::LayerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return ValidLayer(layer) ? LayerNames()[static_cast<std::size_t>(layer)] : none;
}

void Physics::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        throw std::out_of_range("Physics::SetLayerName: layer " + std::to_string(layer) + " is outside 0.." +
                                std::to_string(kMaxLayers - 1));
    }
    LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        throw std::out_of_range("Physics::IgnoreLayerCollision: layer outside 0.." +
                                std::to_string(kMaxLayers - 1));
    }
    // Both rows change to keep the matrix symmetric. Ignoring layers 1 and 3 gives bitA = 2 and
    // bitB = 8, so mask 1 becomes 0xFFF7 and mask 3 becomes 0xFFFD.
    const auto bitA = static_cast<std::uint16_t>(1u << layerA);
    const auto bitB = static_cast<std::uint16_t>(1u << layerB);
    if (ignore) {
        _masks[layerA] = static_cast<std::uint16_t>(_masks[layerA] & ~bitB);
        _masks[layerB] = static_cast<std::uint16_t>(_masks[layerB] & ~bitA);
    } else {
        _masks[layerA] = static_cast<std::uint16_t>(_masks[layerA] | bitB);
        _masks[layerB] = static_cast<std::uint16_t>(_masks[layerB] | bitA);
    }
    ++_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return false;
    }
    // One row is enough, since the matrix is symmetric.
    return (_masks[layerA] & (1u << layerB)) == 0;
}

std::uint16_t Physics::CollisionMask(int layer) { return ValidLayer(layer) ? _masks[layer] : 0xFFFF; }

PhysicsBackendKind Physics::Backend() {
    if (!_backend) {
        // Stored before the environment is read, so an unset, empty or unknown name leaves Box2D
        // in place. The result is kept, so the variable is read and a bad name warned about only
        // once.
        _backend = PhysicsBackendKind::Box2D;
        if (const char* chosen = std::getenv("COIN_PHYSICS"); chosen && *chosen) {
            if (const auto kind = ParseBackend(chosen)) {
                _backend = *kind;
            } else {
                Log::Warning("COIN_PHYSICS is '{}', which names no physics library (box2d, chipmunk): using box2d",
                             chosen);
            }
        }
    }
    return *_backend;
}

void Physics::SetBackend(PhysicsBackendKind kind) { _backend = kind; }

// The match is exact and case-sensitive: "Box2D" gives nullopt. A known name says nothing about
// whether this build has the library; HasBackend answers that.
std::optional<PhysicsBackendKind> Physics::ParseBackend(std::string_view name) {
    if (name == "box2d") {
        return PhysicsBackendKind::Box2D;
    }
    if (name == "chipmunk") {
        return PhysicsBackendKind::Chipmunk;
    }
    return std::nullopt;
}

std::string_view Physics::BackendName(PhysicsBackendKind kind) {
    return kind == PhysicsBackendKind::Chipmunk ? "chipmunk" : "box2d";
}

bool Physics::HasBackend(PhysicsBackendKind kind) {
#ifdef COIN_WITH_CHIPMUNK
    return kind == PhysicsBackendKind::Box2D || kind == PhysicsBackendKind::Chipmunk;
#else
    return kind == PhysicsBackendKind::Box2D;
#endif
}

void Physics::Reset() {
    _gravity = {0.f, -9.81f, 0.f};
    for (auto& mask : _masks) {
        mask = 0xFFFF;
    }
    LayerNames() = DefaultLayerNames();
    // Raised, not set back to 0, so that worlds holding an earlier number see the change. The
    // solver thread count is left as it was.
    ++_matrixVersion;
}

} // namespace engine
