#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The library that simulates the worlds; both play the same game.
enum class PhysicsBackendKind : std::uint8_t { Box2D, Chipmunk };

// Project-wide physics settings shared by every scene's world: the gravity each world starts with, named
// layers and which layers collide. They outlive scene loads, the way project settings do. The gravity in
// force belongs to each scene's world (PhysicsWorld::SetGravity), so no scene inherits another's.
class Physics {
public:
    static constexpr int kMaxLayers = 16;

    // The gravity of every world created after the change.
    static glm::vec3 DefaultGravity() { return _gravity; }
    static void SetDefaultGravity(const glm::vec3& gravity);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static const std::string& LayerToName(int layer);
    // Throws std::out_of_range for a layer outside [0, kMaxLayers).
    static void SetLayerName(int layer, std::string name);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit i is set when objects on `layer` collide with objects on layer i.
    static std::uint16_t CollisionMask(int layer);

    // Bumped on every layer-matrix change; worlds refilter their colliders when it moves.
    static std::uint64_t MatrixVersion() { return _matrixVersion; }

    // Default gravity, built-in layer names, everything colliding (tests, new runs). The backend stays.
    static void Reset();

    // The library of every world created after the change. Until one is set: the one COIN_PHYSICS names
    // ("box2d" or "chipmunk"), else Box2D.
    static PhysicsBackendKind Backend();
    static void SetBackend(PhysicsBackendKind kind);
    static std::optional<PhysicsBackendKind> ParseBackend(std::string_view name);
    static std::string_view BackendName(PhysicsBackendKind kind);
    // Whether this build can simulate with it.
    static bool HasBackend(PhysicsBackendKind kind);
    // Threads that solve each step of worlds made after the change, where the library can share the
    // work (Chipmunk's multi-threaded space); 1, the default, keeps every step on the calling thread.
    static int SolverThreads() { return _solverThreads; }
    static void SetSolverThreads(int threads) { _solverThreads = threads < 1 ? 1 : threads; }

private:
    static inline glm::vec3 _gravity{0.f, -9.81f, 0.f};
    static inline std::uint16_t _masks[kMaxLayers] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                      0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                      0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    static inline std::uint64_t _matrixVersion = 0;
    static inline std::optional<PhysicsBackendKind> _backend;
    static inline int _solverThreads = 1;
};

} // namespace engine
