#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

class VTManager;

// Common base of the publisher's template components and of its store: each copies the hub reference
// when it wakes, if none is held yet.
class VTBehaviour : public engine::Component {
public:
    static inline engine::Ref<VTManager> vtManager;

    void Awake() override;
};

} // namespace Vantor
