#pragma once

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace game {

// The scene's main camera: orthographic, looking into the screen, over the game's background gradient.
engine::Camera& BuildMainCamera(engine::Scene& scene);

} // namespace game
