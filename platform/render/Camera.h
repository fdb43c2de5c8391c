#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A view of the scene from its object's transform, looking along the transform's forward (+z) with its
// up as up, in the left-handed world. Orthographic cameras show OrthographicSize() world units above and
// below the centre; perspective ones a vertical FieldOfView() in degrees. It covers the whole screen;
// the background is a vertical gradient (top to bottom; equal colours give a solid fill).
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera" in the loaded scenes (the active one first).
    static Camera* Main();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        _near = nearPlane;
        _far = farPlane;
    }
    // Cameras draw in increasing depth; only the lowest clears to its background.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Bit i set: objects on layer i are drawn.
    unsigned CullingMask() const { return _cullingMask; }
    void SetCullingMask(unsigned mask) { _cullingMask = mask; }

    engine::Color BackgroundColor() const { return _backgroundBottom; }
    void SetBackgroundColor(const engine::Color& color) { _backgroundTop = _backgroundBottom = color; }
    engine::Color BackgroundTop() const { return _backgroundTop; }
    engine::Color BackgroundBottom() const { return _backgroundBottom; }
    void SetBackgroundGradient(const engine::Color& top, const engine::Color& bottom) {
        _backgroundTop = top;
        _backgroundBottom = bottom;
    }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Screen pixels (origin bottom left) and, in z, the distance in front of the camera along its forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a screen point at z units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Like WorldToScreenPoint with x and y from 0 to 1 across the screen.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _orthographic = false;
    float _orthographicSize = 5.f;
    float _fieldOfView = 60.f;
    float _near = 0.3f;
    float _far = 1000.f;
    float _depth = 0.f;
    unsigned _cullingMask = ~0u;
    engine::Color _backgroundTop = engine::Color::Rgb(0x314D79);
    engine::Color _backgroundBottom = engine::Color::Rgb(0x314D79);
};

} // namespace engine
