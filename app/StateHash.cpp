/*
 * Reduces the running game to one number for comparing two runs, by feeding the clock, the level,
 * the money and the physics bodies to a Digest in a fixed order.
 */
#include "app/StateHash.h"

#include "app/Digest.h"
#include "framework/currency/CurrencyController.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace app {

std::uint64_t StateHash() {
    using Keystone::Scripts::Currency::CurrencyController;
    using Keystone::Scripts::LevelManagement::LevelManager;
    Digest digest;
    digest.AddDouble(engine::Time::timeAsDouble());
    digest.AddU64(engine::Time::fixedStepCount());
    const LevelManager* levels = LevelManager::Instance();
    const auto* level = levels ? levels->ActiveLevel() : nullptr;
    // Without a level, -1 is added three times, so the number of values ahead of the bodies stays
    // the same.
    digest.AddI32(level ? level->levelIndex : -1);
    digest.AddI32(level ? level->levelNumber : -1);
    digest.AddI32(level ? level->levelStageNumber : -1);
    digest.AddFloat(CurrencyController::InstanceExists() ? CurrencyController::Instance().Money() : -1.f);
    for (const engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        const auto bodies = scene->FindObjectsOfType<engine::Rigidbody>();
        // The count marks where a scene's bodies end, so bodies split 1 and 2 over two scenes are
        // fed differently from 2 and 1.
        digest.AddU64(bodies.size());
        for (const engine::Rigidbody* body : bodies) {
            const glm::vec3 position = body->Position();
            const glm::quat rotation = body->transform().Rotation();
            const glm::vec3 velocity = body->Velocity();
            // Depth is left out of position and velocity, and spin is taken about z alone.
            for (const float value : {position.x, position.y, rotation.x, rotation.y, rotation.z, rotation.w,
                                      velocity.x, velocity.y, body->AngularVelocity().z}) {
                digest.AddFloat(value);
            }
        }
    }
    return digest.Value();
}

} // namespace app
