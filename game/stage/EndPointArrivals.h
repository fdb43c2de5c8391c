#pragma once

#include "platform/core/GameObject.h"

#include <glm/vec3.hpp>

namespace game {

// Remembers where the last coin reached the end point, so the "+$N" of its pay-out rises from there
// rather than from the middle of the bar.
class EndPointArrivals : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    // The last arrival's world position, when it came in this frame or the previous one.
    static bool Recent(glm::vec3& position);

private:
    static inline glm::vec3 _last{0.f};
    static inline double _lastTime = -1.0;
};

} // namespace game
