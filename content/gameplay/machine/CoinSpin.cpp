#include "content/gameplay/machine/CoinSpin.h"

#include "gameplay/machine/SlotObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace game {

namespace {

constexpr int kDepths = 7;
constexpr float kDepthStep = 0.05f; // more than a face-on coin picture is deep

} // namespace

void CoinSpin::Awake() {
    // Copies made at a door run this again and take the next depth, like any new coin.
    static unsigned next = 0;
    if (engine::Transform* target = picture.Get()) {
        glm::vec3 p = target->LocalPosition();
        p.z = -kDepthStep * static_cast<float>(next++ % kDepths);
        target->SetLocalPosition(p);
    }
}

void CoinSpin::LateUpdate() {
    engine::Transform* target = picture.Get();
    if (!_body) {
        _body = GetComponent<engine::Rigidbody>();
        _coin = GetComponent<Gameplay::MainSlotMachine::SlotObject>();
    }
    if (!_dropped && target && _coin && (_coin->IsDrop() || _coin->IsClone())) {
        _dropped = true;
        if (droppedPictureSize > 0.f) {
            target->SetLocalScale(glm::vec3(droppedPictureSize));
        }
    }
    const engine::Rigidbody* body = _body.Get();
    if (!target || !body) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float speed = body->IsKinematic() ? 0.f : glm::length(body->Velocity());
    const float wanted = std::min(speed * degreesPerSpeed, maxDegrees);
    // Quick to start spinning, slower to settle, so a bounce does not snap the picture flat.
    const float rate = wanted > _amplitude ? 10.f : 3.f;
    _amplitude += (wanted - _amplitude) * std::min(1.f, rate * dt);
    if (_amplitude < 0.3f) {
        if (_turned) {
            target->SetLocalEulerAngles(glm::vec3(0.f));
            _turned = false;
        }
        return;
    }
    _turned = true;
    _phase = std::fmod(_phase + dt * turnsPerSecond * glm::two_pi<float>() * (0.5f + speed * 0.15f),
                       glm::two_pi<float>());
    target->SetLocalEulerAngles({std::cos(_phase * 0.7f) * _amplitude * 0.35f, std::sin(_phase) * _amplitude, 0.f});
}

} // namespace game
