/*
 * Works out the steering limit from the current aspect ratio on every update, so a resized screen
 * takes effect at once.
 */
#include "content/gameplay/stage/FunnelReach.h"

#include "framework/input/SwerveController.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace game {

float FunnelReach::ViewHalfWidth() const {
    const engine::Camera* camera = engine::Camera::Main();
    const float height = static_cast<float>(engine::Application::ScreenHeight());
    const float aspect = camera ? camera->Aspect()
                                : (height > 0.f ? static_cast<float>(engine::Application::ScreenWidth()) / height : 1.f);
    return viewHalfHeight * aspect;
}

float FunnelReach::Limit() const {
    // Half height 7 at aspect 0.5625 is 3.94, less 3.3 and 0.1 leaves 0.54. A narrower view stops
    // at 0, which holds the funnel still.
    return std::clamp(ViewHalfWidth() - armReach - margin, 0.f, designLimit);
}

void FunnelReach::Apply() {
    if (swerve) {
        swerve->maxPositionX = Limit();
    }
}

} // namespace game
