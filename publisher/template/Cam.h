#pragma once

#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"

namespace engine {
class Camera;
}

namespace Vantor {

// The template's camera; it only makes itself known.
class Cam : public VTBehaviour {
public:
    engine::Ref<engine::Camera> vtCamera;

    void Awake() override;
};

} // namespace Vantor
