#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace Controllers {

// The labels' hit bounce: `target` grows to 1.2 × `baseScale` over 0.05 s and returns over 0.05 s.
// `running` (a field of `owner`) holds the tween while it plays, so hits during a bounce add none.
void StartBounce(engine::Component& owner, engine::Transform& target, const glm::vec3& baseScale,
                 engine::TweenHandle& running);

} // namespace Controllers
