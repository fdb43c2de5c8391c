#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Keystone::Scripts::InputController {
class SwerveController;
}

namespace game {

// Keeps the funnel's steering short enough that both of its arms stay on screen in stage two's view: the
// designer's limit, narrowed to half that view's width less the arm's reach.
class FunnelReach : public engine::Component {
public:
    engine::Ref<Keystone::Scripts::InputController::SwerveController> swerve;
    float designLimit = 2.f;    // world units the designer allows
    float armReach = 3.3f;      // from the funnel's centre to the outer edge of an arm
    float viewHalfHeight = 7.f; // the orthographic size of stage two's view
    float margin = 0.1f;

    // Half the width of stage two's view on this screen.
    float ViewHalfWidth() const;
    float Limit() const;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

} // namespace game
