#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

class AdsManager;

// The publisher's service hub: one object for the whole run, kept across scene loads, through which
// game code reaches the publisher services. Each service fills its own reference when it is created.
class VTManager : public engine::Component {
public:
    // The one hub of the run.
    static inline engine::Ref<VTManager> instance;

    engine::Ref<AdsManager> adsManager;

    // A second hub (the start-up hook running again, a reloaded start scene) removes itself at once.
    void Awake() override;
};

} // namespace Vantor
