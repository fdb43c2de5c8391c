#pragma once

#include "platform/core/GameObject.h"

#include <glm/vec2.hpp>

namespace engine {

// Scales its canvas with the screen: the canvas is laid out at the reference resolution and the scale
// factor blends, in log space, between matching the screen's width (match 0) and its height (match 1).
class CanvasScaler final : public Component {
public:
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // The factor for a screen of the given size.
    float ScaleFactorFor(glm::vec2 screen) const;
    // Recomputes the factor for the current screen and hands it to the canvas.
    void Apply();

    void Awake() override { Apply(); }

private:
    glm::vec2 _referenceResolution{1080.f, 1920.f};
    float _match = 0.f;
};

} // namespace engine
