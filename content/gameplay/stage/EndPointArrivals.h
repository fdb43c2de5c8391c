#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace game {

// Remembers where the last coin reached the end point, so the "+$N" of its pay-out rises from there
// rather than from the middle of the bar.
class EndPointArrivals : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The last arrival's world position at the end point of the live scene, when it came in this frame
    // or the previous one.
    static bool Recent(glm::vec3& position);

private:
    // Only the live end point answers: an arrival kept from an earlier scene (or an earlier game in the
    // same process) must not move a new scene's labels.
    static inline engine::Ref<EndPointArrivals> _current;
    glm::vec3 _last{0.f};
    double _lastTime = -1.0;
};

} // namespace game
