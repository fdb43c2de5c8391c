/*
 * Converts between world, viewport and screen coordinates using the camera's transform, its lens
 * settings and the current screen size. The matrices are rebuilt on each call, so changed settings
 * take effect at once. Enabling registers the camera with its scene's RenderWorld, whose list Main
 * searches.
 */
#include "platform/render/Camera.h"

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderWorld.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::Main() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (const auto* world = scene->FindSystem<RenderWorld>()) {
            for (Camera* camera : world->Cameras()) {
                if (camera->gameObject().CompareTag(kMainCameraTag)) {
                    return camera;
                }
            }
        }
    }
    return nullptr;
}

int Camera::PixelWidth() const {
    return Application::ScreenWidth();
}
int Camera::PixelHeight() const {
    return Application::ScreenHeight();
}

float Camera::Aspect() const {
    const int h = PixelHeight();
    // A screen without height yields 1 rather than a division by zero.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        const float h = _orthographicSize;
        const float w = h * Aspect();
        // Size 5 at aspect 1.6 shows 8 units to either side. Both projections use left-handed axes
        // and OpenGL's depth range of -1 to 1.
        return glm::orthoLH_NO(-w, w, -h, h, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.f);
    // Orthographic clip coordinates need no divide, and a perspective point level with the eye has
    // w of 0, which cannot be divided by.
    const float w = _orthographic || clip.w == 0.f ? 1.f : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Depth is measured in world units along forward, not taken from the projection, so it is
    // negative behind the camera and can be fed back to ScreenToWorldPoint.
    const float depth = glm::dot(world - transform().Position(), transform().Forward());
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc{screen.x / static_cast<float>(PixelWidth()) * 2.f - 1.f,
                        screen.y / static_cast<float>(PixelHeight()) * 2.f - 1.f};
    const Transform& t = transform();
    glm::vec3 offset;
    if (_orthographic) {
        const float h = _orthographicSize;
        offset = {ndc.x * h * Aspect(), ndc.y * h, screen.z};
    } else {
        const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
        // The visible half height grows with distance: at 60 degrees and z of 10, the top edge
        // lies 5.77 units above the centre.
        offset = {ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z};
    }
    return t.Position() + t.Right() * offset.x + t.Up() * offset.y + t.Forward() * offset.z;
}

void Camera::OnEnable() {
    scene().System<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    // Without a RenderWorld there is no list to leave.
    if (auto* world = scene().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
