#pragma once

#include "platform/core/GameObject.h"

namespace game {

// Keeps `marker` active exactly while `source` is not active in the hierarchy: the hint manager holds
// back while the upgrade panel is away (a level's second stage), since its hints point at that panel.
class InactiveMirror : public engine::Component {
public:
    engine::Ref<engine::GameObject> source;
    engine::Ref<engine::GameObject> marker;

    void Mirror();
    void Start() override { Mirror(); }
    void LateUpdate() override { Mirror(); }
};

} // namespace game
